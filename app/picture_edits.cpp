/*
 * Direct edits to the document's pictures: quarter turns, swapping source and drawing, automatic
 * contrast and resampling. Only the swap and the contrast change are recorded in the history.
 */
#include "app/picture_edits.h"

#include <utility>

#include "raster/equalize.h"
#include "raster/local_contrast.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"

namespace ol {

namespace {
constexpr float kContrastExponent = 0.23f;
constexpr int kLocalContrastAmount = 25;
}  // namespace

void RotateBoth(Document& doc, int angle) {
  // Both or neither: a drawing too tall to turn leaves the source as it was.
  CheckColumnReach(doc.drawing.height());
  Rotate90InPlace(doc.source, angle);
  Rotate90InPlace(doc.drawing, angle);
}

void SwapImages(Program& program) {
  Document& doc = program.doc;
  std::swap(doc.source, doc.drawing);
  // After the swap, the status line shows the image name again.
  doc.StatusName = doc.ImageName;
  doc.ResultIsSourceCopy = true;
  doc.EffectName.clear();
  program.history.SaveToHistory(kHistorySource, doc);
  // ResultIsSourceCopy was just set, so SaveToHistory stores this drawing snapshot with an empty
  // name whatever the effect list text.
  program.history.SaveToHistory(kHistoryDrawing, doc, program.pipeline.effectListText());
}

void AutomaticContrast(Program& program) {
  Raster enhanced = program.doc.source;
  // Equalisation runs first, then the local contrast, both on the same copy.
  EqualizeHistogram(enhanced, kContrastExponent);
  EnhanceLocalContrast(enhanced, enhanced, kLocalContrastAmount);
  program.doc.source = std::move(enhanced);
  program.history.SaveToHistory(kHistorySource, program.doc);
}

void CheckResizeTarget(int w, int h) {
  if (!WithinRasterLimits(w, h)) raiseFailure("Cannot resize the picture to " + PastRasterLimitsText(w, h));
}

bool ResizeBoth(Document& doc, int w, int h) {
  // Sizes of 1 or less are refused without touching either picture.
  if (w <= 1 || h <= 1) return false;
  CheckResizeTarget(w, h);
  Raster source(w, h), drawing(w, h);
  SmoothResize(doc.source, source);
  SmoothResize(doc.drawing, drawing);
  // The pictures are replaced only after both resamplings have run.
  doc.source = std::move(source);
  doc.drawing = std::move(drawing);
  return true;
}

}  // namespace ol
