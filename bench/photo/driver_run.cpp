/*
 * Keeps a Program loaded with a fixed photo, so one effect code can be chosen, reset and drawn
 * again and again. reset puts the photo into both source and drawing, recomputes the average
 * colour and clears the flags. choose resets the settings before applying the code's row, any
 * given sliders and the fixed flags. draw dispatches whatever effect index the settings hold.
 */
#include "bench/photo/driver_run.h"

#include <string>

#include "raster/average_colour.h"
#include "settings/effect_names.h"

namespace ol::photobench {

DriverRun::DriverRun(const Raster& picture) : picture_(picture) {
  program_.store.LoadPaintTextures();
  reset();
}

void DriverRun::choose(int code, const std::optional<Sliders>& sliders, bool p3Max) {
  EffectSettings& s = program_.settings;
  s.reset();
  s.selectRow(EffectSettings::RowOfCode(code));
  s.switchEffect();
  if (sliders)
    for (int slot = 0; slot < kSlotCount; ++slot) s.setParam(slot, (*sliders)[slot]);
  s.P3Max = p3Max;
  s.SoftenEdges = true;
  s.Texture = true;
}

void DriverRun::reset() {
  Document& doc = program_.doc;
  doc.source = picture_;
  doc.drawing = picture_;
  ComputeAverageColour(doc.source, doc.average);
  program_.flags = RunFlags{};
}

void DriverRun::draw() { program_.pipeline.Dispatch(program_.settings.EffectIndex); }

bool IsSketch(int code) {
  const std::string& name = EffectName(code);
  // rfind at position 0 only matches at the start, so this tests for a name prefix.
  return name.rfind("Pencil sketch", 0) == 0 || name.rfind("Pen & Ink sketch", 0) == 0;
}

}  // namespace ol::photobench
