#include <omp.h>

#include <opencv2/photo.hpp>

#include <map>
#include <tuple>

#include "bench/photo/driver_run.h"
#include "bench/photo/photo_bench.h"
#include "settings/effect_names.h"
#include "raster/effect_settings.h"

namespace ol::photobench {
namespace {

cv::Mat AsMat(const Raster& r) { return cv::Mat(r.height(), r.width(), CV_8UC3, const_cast<Bgr*>(r.data())); }

// What a user's peer program does with the same photo.
struct Yardstick {
  std::string name;
  Job job;
};

Yardstick YardstickFor(int code, const Raster& picture) {
  const cv::Mat src = AsMat(picture);
  if (IsSketch(code))
    return {"pencilSketch", [src] {
              cv::Mat grey, colour;
              cv::pencilSketch(src, grey, colour);
            }};
  return {"stylization", [src] {
            cv::Mat out;
            cv::stylization(src, out);
          }};
}

// The yardstick's time on a photo, from the first row that ran it.
std::map<std::pair<std::string, std::string>, double>& KnownYardsticks() {
  static std::map<std::pair<std::string, std::string>, double> known;
  return known;
}

// Our 4 MP time of each row, with the photo's pixels, for the growth of
// the larger photos' rows: against the 18 MP photo scaled to 4 MP where it
// ran, the same picture, otherwise against the 4 MP photo.
struct SmallRun {
  double seconds;
  double pixels;
};

const char* const kSmallPhotos[] = {"18MP@4MP", "4MP"};

std::map<std::tuple<std::string, std::string, std::string>, SmallRun>& SmallRuns() {
  static std::map<std::tuple<std::string, std::string, std::string>, SmallRun> known;
  return known;
}

double Growth(const std::string& group, const std::string& name, const Photo& photo, double seconds) {
  const double pixels = double(photo.picture.width()) * photo.picture.height();
  for (const char* small : kSmallPhotos)
    if (photo.label == small) {
      SmallRuns()[{small, group, name}] = SmallRun{seconds, pixels};
      return 0;
    }
  for (const char* small : kSmallPhotos) {
    const auto run = SmallRuns().find({small, group, name});
    if (run != SmallRuns().end() && run->second.seconds > 0)
      return seconds / run->second.seconds / (pixels / run->second.pixels);
  }
  return 0;
}

// The yardstick is the same job for every row of a photo: unless every row
// must run it, later rows time ours alone against the first row's median
// (marked "*").
void DriverRow(const std::string& group, const std::string& name, const Photo& photo, DriverRun& run,
               const Options& options) {
  if (!options.wantsRow(name)) return;
  Yardstick yard = YardstickFor(run.program().settings.EffectIndex, photo.picture);
  const auto key = std::make_pair(photo.label, yard.name);
  const auto known = KnownYardsticks().find(key);
  const bool reuse = !options.everyYardstick && known != KnownYardsticks().end();
  // The first run maps and faults in the memory of the row's sizes, which
  // the runs after it find kept; only those are timed.
  run.reset();
  run.draw();
  PairTimes t = TimePair([&] { run.reset(); }, [&] { run.draw(); }, reuse ? Job{} : yard.job, options.pacing);
  if (reuse) {
    t.yardstick = known->second;
    yard.name += "*";
  } else {
    KnownYardsticks()[key] = t.yardstick;
  }
  PrintRow({group, name, photo.label, yard.name, t, Growth(group, name, photo, t.ours)});
}

std::string Labelled(int code) { return EffectName(code) + " (" + std::to_string(code) + ")"; }

}  // namespace

void EffectRows(const Photo& photo, const Options& options) {
  DriverRun run(photo.picture);
  for (int code = 0; code < kEffectCount; ++code) {
    run.choose(code);
    DriverRow("effect", Labelled(code), photo, run, options);
  }
}

void HeavyRows(const Photo& photo, const Options& options) {
  struct Heavy {
    int code;
    Sliders sliders;
    bool p3Max;
  };
  // The most stamps of the largest sizes at the highest precision.
  const Heavy heavy[] = {{15, {255, 255, 100, 30, 255}, true},
                         {16, {255, 255, 100, 100, 255}, false},
                         {20, {255, 255, 100, 85, 255}, false}};
  DriverRun run(photo.picture);
  for (const Heavy& h : heavy) {
    run.choose(h.code, h.sliders, h.p3Max);
    const Sliders& s = h.sliders;
    std::string name = Labelled(h.code) + " " + std::to_string(s[0]);
    for (int i = 1; i < kSlotCount; ++i) name += "/" + std::to_string(s[i]);
    if (h.p3Max) name += " MAX";
    DriverRow("heavy", name, photo, run, options);
  }
}

void ThreadRows(const Raster& small, const std::string& label, const Options& options) {
  DriverRun run(small);
  const int before = omp_get_max_threads();
  for (int code = 0; code < kEffectCount; ++code) {
    const std::string name = Labelled(code);
    if (!options.wantsRow(name)) continue;
    run.choose(code);
    const PairTimes t = TimePair(
        [&] { run.reset(); },
        [&] {
          omp_set_num_threads(options.threads);
          run.draw();
        },
        [&] {
          omp_set_num_threads(1);
          run.draw();
        },
        options.pacing);
    PrintRow({"threads", name, label, "1 thread", t});
  }
  omp_set_num_threads(before);
}

}  // namespace ol::photobench
