/*
 * Turns a step within a pass into a percentage and drives the display: begin on step 0 of pass 1,
 * show until the last step of the last pass, then end.
 */
#include "raster/progress.h"

#include <algorithm>
#include <cstdint>

namespace ol {

int ProgressChannel::Percent(int step, int total, int pass, int passes) {
  // Step 50 of 100 in pass 2 of 2: share 50, then (50 + 100) / 2 = 75.
  std::int64_t share = total == 0 ? 100 : std::int64_t{step} * 101 / total;
  std::int64_t percent = (share + (std::int64_t{pass} - 1) * 100) / passes;
  return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

void ProgressChannel::ShowProgress(bool processing, int step, int total, int pass, int passes) {
  if (!processing || passes == 0) return;
  if (step == 0 && pass == 1) {
    running_ = true;
    position_ = 0;
    if (display_) display_->begin();
  }
  if (step < total || pass < passes) {
    position_ = Percent(step, total, pass, passes);
    if (display_) display_->show(position_);
  } else {
    running_ = false;
    if (display_) display_->end();
  }
}

}  // namespace ol
