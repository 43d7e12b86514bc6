#include "app/drivers.h"
#include "app/pipeline.h"
#include "effects/sketch/sobel_sketch.h"

namespace ol {

namespace {

void ProcessSobelFilter(Pipeline& p) {
  RunContext ctx = p.context();
  SobelSketch(p.doc.source, p.doc.drawing, ctx);
}

const DriverSpec kSketchDrivers[] = {
    {1, ProcessSobelFilter, false, false},
};

}  // namespace

const DriverSpec* SketchDriver(int code) { return FindDriver(kSketchDrivers, code); }

}  // namespace ol
