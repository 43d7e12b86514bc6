// scripts/bench: what one step of the serial painters costs, on a crop of
// the 4 MP garden photo. Prints, for each part measured, the steps it made
// and the time a step took, with the thread's instructions and cycles a step
// where the processor's counters can be had.
//   olstepbench walk      the colour walk of Painting 1, on a 200 x 200 crop
//                         (the preview's), on a 1200 x 900 one (past the
//                         size from which the walk fetches ahead) and on the
//                         bench's 18 MP photo
//   olstepbench stamps    Painting 7 and the oil pastel through their drivers
//                         on a 400 x 300 crop with 4 threads, on the road of
//                         large pictures (the trials judged ahead): one step
//                         is one run; bench/steps/count takes the painting
//                         thread's own instructions from callgrind
//   olstepbench previews  each effect's 200 x 200 live preview of the 4 MP
//                         garden photo on one thread, default sliders: one
//                         step is one render
//   --once                each part runs once: for callgrind
//                         (--collect-atstart=no), which then counts only the
//                         measured parts, on the thread that makes the steps
//   --dump-each           callgrind dumps each part's counts apart, named
//                         by the part
//   --only=TEXT           only the parts whose name holds TEXT
//   --size=WxH            the stamps' crop (400x300 by default; at most the
//                         garden photo's size)
#include <omp.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/photo/driver_run.h"
#include "bench/steps/thread_counters.h"
#include "effects/paint/colour_walk.h"
#include "platform/canvas.h"
#include "platform/imageio/imageio.h"
#include "raster/row_loops.h"
#include "settings/effect_names.h"
#include "settings/live_preview.h"

namespace ol::stepbench {
namespace {

constexpr const char* kPhoto18 = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

const Raster& GardenPhoto() {
  static const Raster photo = imageio::ReadPicture("/usr/share/backgrounds/mate/nature/Garden.jpg");
  return photo;
}

Raster GardenCrop(int w, int h) {
  const Raster& photo = GardenPhoto();
  Raster crop(w, h);
  const int x = (photo.width() - w) / 2, y = (photo.height() - h) / 2;
  CopyRect(crop, Rect{0, 0, w, h}, photo, Rect{x, y, x + w, y + h});
  return crop;
}

// A part to measure: `prepare` sets it up untimed, `run` makes the steps and
// returns how many it made.
struct Part {
  std::string name;
  std::function<void()> prepare;
  std::function<std::int64_t()> run;
};

struct Measured {
  std::int64_t steps = 0;
  double seconds = 0;
  std::optional<Counts> counts;
};

Measured Measure(const Part& part, bool dumpEach) {
  part.prepare();
  const ThreadCounters counters;
  const std::optional<Counts> before = counters.read();
  const auto start = std::chrono::steady_clock::now();
  CALLGRIND_TOGGLE_COLLECT;
  Measured m;
  m.steps = part.run();
  CALLGRIND_TOGGLE_COLLECT;
  if (dumpEach) CALLGRIND_DUMP_STATS_AT(part.name.c_str());
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::optional<Counts> after = counters.read();
  if (before && after)
    m.counts = Counts{after->instructions - before->instructions, after->cycles - before->cycles};
  return m;
}

void Print(const Part& part, const Measured& m) {
  std::printf("%-52s %12lld steps %8.2f ns a step", part.name.c_str(), static_cast<long long>(m.steps),
              m.seconds * 1e9 / double(m.steps));
  if (m.counts)
    std::printf(" %7.1f instructions %7.1f cycles a step", double(m.counts->instructions) / double(m.steps),
                double(m.counts->cycles) / double(m.steps));
  else
    std::printf("  (no processor counters here)");
  std::printf("\n");
}

// The fastest of a few runs: the machine may be busy.
void Report(const Part& part, bool once, bool dumpEach) {
  Measured best = Measure(part, dumpEach);
  for (int i = 1; i < (once ? 1 : 5); ++i) {
    const Measured m = Measure(part, dumpEach);
    if (m.seconds < best.seconds) best = m;
  }
  Print(part, best);
}

// The walk of a Painting 1 with its default sliders (tolerance 90, 26
// passes), over a few passes.
Part WalkPart(const Raster& crop, int passes) {
  const int w = crop.width(), h = crop.height();
  struct State {
    Raster picture;
    std::optional<ColourWalker> walker;
    RandomGenerator rng;
  };
  auto s = std::make_shared<State>();
  const std::string name = "colour walk, " + std::to_string(w) + " x " + std::to_string(h) + ", " +
                           std::to_string(passes) + " passes";
  return Part{name,
              [s, crop] {
                s->picture = crop;
                s->walker.emplace(s->picture, 90, 25);
                s->rng.seed = 20261217;
              },
              [s, w, h, passes] {
                const bool abort = false;
                const std::int64_t last = std::int64_t{w} * h;
                for (int i = 0; i < passes; ++i) s->walker->walk(last, s->rng, abort);
                return (last + 1) * passes;
              }};
}

// One run of an effect through its driver, default sliders, with the
// threads on from a small picture.
Part DriverPart(int code, const std::string& name, int threads, int w, int h) {
  struct State {
    Raster photo;
    photobench::DriverRun run{photo};
    explicit State(Raster crop) : photo(std::move(crop)) {}
  };
  auto s = std::make_shared<State>(GardenCrop(w, h));
  return Part{name + ", " + std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(threads) +
                  " threads",
              [s, code] {
                s->run.reset();
                s->run.choose(code);
              },
              [s, threads] {
                const int before = omp_get_max_threads();
                const std::int64_t threaded = std::exchange(threadedPixels, 1 << 16);
                omp_set_num_threads(threads);
                s->run.draw();
                omp_set_num_threads(before);
                threadedPixels = threaded;
                return std::int64_t{1};
              }};
}

void Tick(Program& p, LivePreview& preview) {
  PreviewEnv env{p.doc, p.settings, p.flags, p.store, p.progress, true, {}, {}, {}, {}};
  const int before = omp_get_max_threads();
  omp_set_num_threads(1);
  preview.tick(env);
  omp_set_num_threads(before);
}

// One tick of the live preview with the effect chosen, on one thread, after
// one untimed.
struct PreviewState {
  photobench::DriverRun run{GardenPhoto()};
  LivePreview preview;
};

Part PreviewPart(int code, const std::shared_ptr<PreviewState>& s) {
  return Part{"preview, " + EffectName(code) + " (" + std::to_string(code) + ")",
              [s, code] {
                s->run.choose(code);
                s->run.reset();
                s->preview.recentre(s->run.program().doc.source);
                // The first render decodes the brushes and builds the tables
                // that every later one shares.
                Tick(s->run.program(), s->preview);
                s->run.reset();
              },
              [s] {
                Tick(s->run.program(), s->preview);
                return std::int64_t{1};
              }};
}

int Run(int argc, char** argv) {
  bool once = false, dumpEach = false;
  std::string what, only;
  int cropW = 400, cropH = 300;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--once") == 0)
      once = true;
    else if (std::strcmp(argv[i], "--dump-each") == 0)
      dumpEach = true;
    else if (std::strncmp(argv[i], "--only=", 7) == 0)
      only = argv[i] + 7;
    else if (std::sscanf(argv[i], "--size=%dx%d", &cropW, &cropH) == 2)
      continue;
    else
      what = argv[i];
  }
  std::vector<Part> parts;
  if (what == "walk") {
    parts.push_back(WalkPart(GardenCrop(200, 200), 6));
    parts.push_back(WalkPart(GardenCrop(1200, 900), 2));
    parts.push_back(WalkPart(imageio::ReadPicture(kPhoto18), 1));
  } else if (what == "stamps") {
    parts.push_back(DriverPart(15, "Painting 7", 4, cropW, cropH));
    parts.push_back(DriverPart(16, "oil pastel", 4, cropW, cropH));
  } else if (what == "previews") {
    const auto state = std::make_shared<PreviewState>();
    for (int code = 0; code < kEffectCount; ++code) parts.push_back(PreviewPart(code, state));
  } else {
    std::fprintf(stderr,
                 "usage: olstepbench walk|stamps|previews [--once] [--dump-each] [--only=TEXT] [--size=WxH] "
                 "(see bench/steps/main.cpp)\n");
    return 2;
  }
  for (const Part& part : parts)
    if (part.name.find(only) != std::string::npos) Report(part, once, dumpEach);
  return 0;
}

}  // namespace
}  // namespace ol::stepbench

int main(int argc, char** argv) {
  try {
    return ol::stepbench::Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "olstepbench: %s\n", e.what());
    return 1;
  }
}
