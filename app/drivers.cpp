#include "app/drivers.h"

#include "app/pipeline.h"
#include "effects/sketch/sobel_sketch.h"

namespace ol {

namespace {

void ProcessSobelFilter(Pipeline& p) {
  RunContext ctx = p.context();
  SobelSketch(p.doc.source, p.doc.drawing, ctx);
}

const DriverSpec kDrivers[27] = {
    {nullptr, false, true},             // 0 Pencil sketch 1
    {ProcessSobelFilter, false, false},  // 1 Pencil sketch 2
};

}  // namespace

const DriverSpec* DriverFor(int code) {
  if (code < 0 || code > 26 || kDrivers[code].steps == nullptr) return nullptr;
  return &kDrivers[code];
}

}  // namespace ol
