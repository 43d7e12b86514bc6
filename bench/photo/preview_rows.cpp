/*
 * Times each wanted effect's live preview on one thread and on options.threads, against one 30 Hz
 * frame. Before every tick, the prepare step resets the photo and shows the crop again, so each
 * timed tick starts from the same crop. The OpenMP thread count is put back afterwards.
 */
#include <omp.h>

#include "bench/photo/driver_run.h"
#include "bench/photo/photo_bench.h"
#include "settings/effect_names.h"
#include "settings/live_preview.h"

namespace ol::photobench {

namespace {
// One frame at 30 Hz: a preview that renders within it keeps up with a
// moving slider.
constexpr double kPreviewFrame = 1.0 / 30;
}

void PreviewRows(const Photo& photo, const Options& options) {
  DriverRun run(photo.picture);
  Program& p = run.program();
  LivePreview preview;
  preview.recentre(p.doc.source);
  PreviewEnv env{p.doc, p.settings, p.flags, p.store, p.progress, true, {}, {}, {}, {}};
  const int before = omp_get_max_threads();
  for (int code = 0; code < kEffectCount; ++code) {
    const std::string name = EffectName(code) + " (" + std::to_string(code) + ")";
    if (!options.wantsRow(name)) continue;
    run.choose(code);
    for (int threads : {1, options.threads}) {
      omp_set_num_threads(threads);
      PairTimes t = TimePair(
          [&] {
            run.reset();
            preview.showCrop(p.doc.source);
          },
          [&] { preview.tick(env); }, {}, options.pacing);
      // No yardstick job runs; setting the frame length as the yardstick makes the ratio column
      // read preview time over 33 ms, so below 1 keeps up.
      t.yardstick = kPreviewFrame;
      const std::string label =
          name + ", " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
      PrintRow({"preview", label, "200x200", "frame 33 ms", t});
    }
  }
  omp_set_num_threads(before);
}

}  // namespace ol::photobench
