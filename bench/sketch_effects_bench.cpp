/*
 * Times several sketch-like effects as whole renders through the program's own pipeline on a 4000
 * x 3000 picture. Two pencil sketches are paired with OpenCV's pencilSketch and the rest are
 * registered alone. WholeRender sets up a Program with the effect's settings row once, then
 * dispatches the effect code in each timed iteration.
 */
#include <opencv2/photo.hpp>

#include "app/program.h"
#include "bench/bench_support.h"

namespace ol::bench {
namespace {

// One effect's whole render through its driver, with its own slider values.
Body WholeRender(int code) {
  return [code](benchmark::State& state) {
    Program program;
    program.doc.source = Picture(4000, 3000);
    // Selecting the row and then switching the effect loads that effect's own slider values before
    // any dispatch.
    program.settings.selectRow(EffectSettings::RowOfCode(code));
    program.settings.switchEffect();
    for (auto _ : state) {
      // Copying the source back into the drawing each iteration makes every dispatch start from
      // the same picture rather than from the previous result.
      program.doc.drawing = program.doc.source;
      program.pipeline.Dispatch(code);
    }
  };
}

Body OpenCvPencilSketch() {
  return [](benchmark::State& state) {
    cv::Mat src = AsMat(Picture(4000, 3000)), grey, colour;
    for (auto _ : state) cv::pencilSketch(src, grey, colour);
  };
}

void Register() {
  RegisterPair("Pencil sketch 1 / pencilSketch", "4000x3000", WholeRender(0), OpenCvPencilSketch());
  RegisterPair("Pencil sketch 3 / pencilSketch", "4000x3000", WholeRender(2), OpenCvPencilSketch());
  const std::pair<int, const char*> others[] = {
      {3, "Pen & Ink sketch 1"}, {18, "Cartoon 2"},        {21, "Pen & Ink sketch 2"},
      {23, "Pencil sketch 4"},   {24, "Pencil sketch 5"}, {26, "Linear halftoning"},
  };
  for (auto [code, name] : others) RegisterOurs(name, "4000x3000", WholeRender(code));
}

Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
