#include "effects/paint/coloured_shapes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "effects/paint/shape_window.h"
#include "platform/arith.h"
#include "platform/canvas_ellipse.h"
#include "raster/row_loops.h"
#include "raster/tone.h"

namespace ol {
namespace {

enum class Shape { Square, Disc };

constexpr std::int64_t kMaxTrials = 100000;
// Trials drawn, scheduled and run between two message pumps.
constexpr int kBatch = 8192;
// Smaller levels run on one thread: waking the others costs more, above all
// on a loaded machine.
constexpr int kParallelLevel = 1024;

struct Trial {
  int x, y;
};

// One trial of size s at (x, y): the window of side 2 (s div 2) + 1 around
// it, without column 0 and row 0, is compared with the shape's colour.
class ShapeTrials {
 public:
  ShapeTrials(const Raster& src, Raster& dst, Shape shape, int size, int p1)
      : src_(src), dst_(dst), shape_(shape), s_(size), p1_(p1) {}

  void run(Trial t) {
    const int half = s_ / 2;
    const int x0 = std::max(t.x - half, 1), x1 = std::min(t.x + half, src_.width() - 1);
    const int y0 = std::max(t.y - half, 1), y1 = std::min(t.y + half, src_.height() - 1);
    const int c = x0 <= x1 && y0 <= y1 ? (x1 - x0 + 1) * (y1 - y0 + 1) : 0;
    int mean[3] = {0, 0, 0};
    // Without pixels the errors and the means stay 0.
    if (c == 0 ? p1_ >= 0 : !Accepted(x0, x1, y0, y1, c, mean)) return;
    const Bgr brush{std::uint8_t(mean[0]), std::uint8_t(mean[1]), std::uint8_t(mean[2])};
    const Rect r{t.x - s_, t.y - s_, t.x + s_, t.y + s_};
    if (shape_ == Shape::Square) {
      FillRect(dst_, r, brush);
    } else {
      const Bgr pen{ClampByte(mean[0] - 10), ClampByte(mean[1] - 10), ClampByte(mean[2] - 10)};
      DrawEllipse(dst_, r, pen, brush);
    }
  }

  // Trials closer than 2s in both directions may touch each other's pixels.
  int reach() const { return 2 * s_; }

 private:
  void SourceMean(int x0, int x1, int y0, int y1, int c, int mean[3]) const {
    int sum[3] = {0, 0, 0};
    for (int y = y0; y <= y1; ++y) {
      const Bgr* s = src_.row(y).data();
      for (int x = x0; x <= x1; ++x) sum[0] += s[x].b, sum[1] += s[x].g, sum[2] += s[x].r;
    }
    for (int k = 0; k < 3; ++k) mean[k] = sum[k] / c;
  }

  // The distance of Src to the mean, div c, over a window of c > 0 pixels.
  int MeanError(int x0, int x1, int y0, int y1, int c, const int mean[3]) const {
    const Bgr m{std::uint8_t(mean[0]), std::uint8_t(mean[1]), std::uint8_t(mean[2])};
    return SumDistanceTo(src_, m, x0, x1, y0, y1) / c;
  }

  // Whether every channel's mean of Dst is above 250.
  bool Blank(int x0, int x1, int y0, int y1, int c) const {
    int sum[3] = {0, 0, 0};
    for (int y = y0; y <= y1; ++y) {
      const Bgr* d = dst_.row(y).data();
      for (int x = x0; x <= x1; ++x) sum[0] += d[x].b, sum[1] += d[x].g, sum[2] += d[x].r;
    }
    return sum[0] / c > 250 && sum[1] / c > 250 && sum[2] / c > 250;
  }

  // Whether the window (c > 0 pixels) takes the shape; `mean` gets the
  // source mean when it does. A blank window's Dst bytes reach 3 x 251 a
  // pixel. The new error is at least 15, so a window whose old error is at
  // most p1 + 15 is refused before the source is read, unless it is blank.
  bool Accepted(int x0, int x1, int y0, int y1, int c, int mean[3]) const {
    const WindowSums sums = SumWindow(src_, dst_, x0, x1, y0, y1);
    const int oldErr = sums.distance / c;
    const bool blank = sums.dstBytes >= 3 * 251 * c && Blank(x0, x1, y0, y1, c);
    if (!blank && p1_ + 15 >= oldErr) return false;
    SourceMean(x0, x1, y0, y1, c, mean);
    return blank || p1_ + MeanError(x0, x1, y0, y1, c, mean) + 15 < oldErr;
  }

  const Raster& src_;
  Raster& dst_;
  Shape shape_;
  int s_, p1_;
};

// Runs a batch of trials as if one after the other: a trial waits only for
// the earlier trials near enough to touch its pixels. Each one gets a level
// above every such trial (found through a grid of cells as wide as the
// reach), and the trials of one level run in parallel.
class TrialScheduler {
 public:
  TrialScheduler(int width, int height, int reach)
      : cell_(reach + 1), cols_(width / cell_ + 1), rows_(height / cell_ + 1),
        top_(std::size_t(cols_) * rows_, 0) {}

  void run(const std::vector<Trial>& batch, ShapeTrials& trials, bool threaded) {
    if (!threaded) {
      for (const Trial& t : batch) trials.run(t);
      return;
    }
    std::fill(top_.begin(), top_.end(), 0);
    std::vector<int> level(batch.size());
    int levels = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      const int cx = batch[i].x / cell_, cy = batch[i].y / cell_;
      int above = 0;
      for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, rows_ - 1); ++y)
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, cols_ - 1); ++x)
          above = std::max(above, top_[std::size_t(y) * cols_ + x]);
      level[i] = above;
      top_[std::size_t(cy) * cols_ + cx] = above + 1;
      levels = std::max(levels, above + 1);
    }
    std::vector<int> start(levels + 1, 0), order(batch.size());
    for (int l : level) ++start[l + 1];
    for (int l = 0; l < levels; ++l) start[l + 1] += start[l];
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < batch.size(); ++i) order[fill[level[i]]++] = int(i);
    for (int l = 0; l < levels; ++l) {
      const int n = start[l + 1] - start[l];
#pragma omp parallel for schedule(dynamic, 16) if (n >= kParallelLevel)
      for (int k = start[l]; k < start[l + 1]; ++k) trials.run(batch[order[k]]);
    }
  }

 private:
  int cell_, cols_, rows_;
  std::vector<int> top_;
};

void ColouredShapes(const Raster& src, Raster& dst, Shape shape, RunContext& ctx) {
  const int w = src.width(), h = src.height();
  const bool painting = ctx.flags.Processing && !ctx.flags.ManualBrushMode;
  if (painting) {
    ctx.showPartial(src);
    ctx.centerPanes();
  }
  dst.setSize(w, h);
  dst.fill(kWhite);
  if (w > kRowPixels || h > kTableRows) raiseRange();
  ctx.progress(0, 50, 1, 1);
  // Moved from code, the slider does not stop the run.
  if (ctx.settings.param(4) < ctx.settings.param(3)) ctx.settings.setParam(3, ctx.settings.param(4));
  const int smin = ctx.settings.param(3) / 5 + 2, smax = ctx.settings.param(4) / 5 + 3;
  const bool threaded = WorthThreads(std::int64_t{w} * h);

  for (int s = smax; s >= smin; --s) {
    ctx.progress(smax - s, smax - smin, 1, 1);
    const std::int64_t n =
        ShapeTrialCount(std::int64_t{w} * h, s, smax - smin + 1, ctx.settings.param(1), !ctx.flags.Processing);
    ShapeTrials trials(src, dst, shape, s, ctx.settings.param(0));
    TrialScheduler scheduler(w, h, trials.reach());
    std::vector<Trial> batch;
    for (std::int64_t done = 0; done < n + 1;) {
      if (ctx.aborted()) return;
      const int count = int(std::min<std::int64_t>(kBatch, n + 1 - done));
      batch.resize(count);
      for (Trial& t : batch) {
        t.x = ctx.rng().next(w - 1);
        t.y = ctx.rng().next(h - 1);
      }
      if (ctx.flags.Processing) {
        ctx.pump();
        if (ctx.aborted()) return;
      }
      scheduler.run(batch, trials, threaded);
      done += count;
    }
    if (painting) ctx.showPartial(dst);
  }
  ChangeSaturation(dst, ctx.settings.param(2) * 2 - 100, ctx);
  ctx.progress(100, 100, 1, 1);
  if (ctx.flags.Processing && !ctx.flags.ManualBrushMode) ctx.showPartial(dst);
  ctx.flags.Processing = false;
}

}  // namespace

std::int64_t ShapeTrialCount(std::int64_t pixels, int size, int sizes, int p2, bool preview) {
  std::int64_t n = pixels / (std::int64_t{size} * size) / sizes;
  n = (p2 * n) / 255 * 300 + 1;
  if (preview && n < 5000) n *= 3;
  return std::min(n, kMaxTrials);
}

void ColouredSquares(const Raster& src, Raster& dst, RunContext& ctx) {
  ColouredShapes(src, dst, Shape::Square, ctx);
}

void ColouredCircles(const Raster& src, Raster& dst, RunContext& ctx) {
  ColouredShapes(src, dst, Shape::Disc, ctx);
}

}  // namespace ol
