/*
 * Raises Src's contrast, then sets up the stamp painter for the pastel stamp from the effect's
 * parameters and runs it on a pale ground.
 */
#include "effects/paint/oil_pastel.h"

#include "effects/paint/random_strokes.h"
#include "raster/window_tone.h"

namespace ol {

namespace {
// Passed to StrokeBudget as its cap.
constexpr std::int64_t kPastelBudgetCap = 5000000000;
}

void OilPastelStrokes(Raster& src, Raster& dst, RunContext& ctx) {
  IncreaseContrast(src, 10, ctx);
  EffectSettings& s = ctx.settings;
  // Moved from code, the slider does not stop the run.
  if (s.param(0) >= s.param(1)) s.setParam(0, s.param(1));
  const int minSize = s.param(0), maxSize = s.param(1), iterations = s.param(2), precision = s.param(4);
  const std::int64_t area = std::int64_t{dst.width()} * dst.height();
  StampSettings st;
  st.pastel = true;
  st.minSize = minSize;
  st.maxSize = maxSize;
  st.precision = precision;
  // Higher precision raises acceptance and lowers tolerance: precision 100 gives 790 and 15,
  // precision 0 gives 640 and 25.
  st.acceptance = precision * 150 / 100 + 640;
  st.tolerance = (255 - precision) / 10;
  st.total = StrokeBudget(area, minSize, maxSize, iterations, 2, kPastelBudgetCap, false);
  st.ground = ToBgr(0xF0FFFF);
  PaintStamps(src, dst, st, ctx);
}

}  // namespace ol
