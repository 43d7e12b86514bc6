#pragma once
// The bench on real photographs: every effect through its driver, the
// toolkit, the thread pairs on small pictures and the live preview.
#include <string>
#include <vector>

#include "bench/photo/paired_timer.h"
#include "platform/raster.h"

namespace ol::photobench {

struct Photo {
  std::string label;  // "4MP", "18MP@4MP", "18MP", "24MP"
  Raster picture;
};

struct Options {
  std::vector<std::string> groups;  // empty: all
  std::vector<std::string> sizes;   // empty: all
  std::string rows;                 // only operations whose name holds this text (or one of its "|" parts)
  Pacing pacing;
  int threads = 8;              // the many-thread side of the thread pairs
  bool everyYardstick = false;  // run the effects' yardstick beside every row, not only the first
  bool wants(const std::string& group) const;
  bool wantsSize(const std::string& label) const;
  bool wantsRow(const std::string& name) const;
};

void EffectRows(const Photo& photo, const Options& options);
// Painting 7, Painting 8 and the oil pastel at their heaviest sliders.
void HeavyRows(const Photo& photo, const Options& options);
void ToolkitRows(const Photo& photo, const Options& options);
// Each effect on a small picture: eight threads against one.
void ThreadRows(const Raster& small, const std::string& label, const Options& options);
// Each effect's 200 x 200 preview on one thread and on the many, against
// one frame at 30 Hz.
void PreviewRows(const Photo& photo, const Options& options);

}  // namespace ol::photobench
