#include "bench/photo/driver_run.h"
#include "bench/photo/photo_bench.h"
#include "settings/effect_names.h"
#include "settings/live_preview.h"

namespace ol::photobench {

namespace {
constexpr double kPreviewBudget = 0.050;
}

void PreviewRows(const Photo& photo, const Options& options) {
  DriverRun run(photo.picture);
  Program& p = run.program();
  LivePreview preview;
  preview.recentre(p.doc.source);
  PreviewEnv env{p.doc, p.settings, p.flags, p.store, p.progress, true, {}, {}, {}, {}};
  for (int code = 0; code < kEffectCount; ++code) {
    const std::string name = EffectName(code) + " (" + std::to_string(code) + ")";
    if (!options.wantsRow(name)) continue;
    run.choose(code);
    PairTimes t = TimePair(
        [&] {
          run.reset();
          preview.showCrop(p.doc.source);
        },
        [&] { preview.tick(env); }, {}, options.pacing);
    t.yardstick = kPreviewBudget;
    PrintRow({"preview", name, "200x200", "budget 50 ms", t});
  }
}

}  // namespace ol::photobench
