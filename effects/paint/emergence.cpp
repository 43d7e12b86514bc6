/*
 * Renders the emergence effect. RunEmergence sets Dst to black at Src's size, seeds the generator
 * and drives an EmergenceRun. The run counts steps down from total_. At each step it probes random
 * pixels for the largest difference from Src plus edge strength, and has the shape draw there.
 * Huge early shapes are laid untested, or kept to lay later. Smaller ones stay only if
 * paintIfCloser finds they lower the error. FlatPolygons supplies the shapes for RandomPolygons,
 * and kept shapes are laid before any test, display or return.
 */
#include "effects/paint/emergence.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "effects/paint/emergence_edges.h"
#include "effects/paint/emergence_machine.h"
#include "effects/paint/error_change.h"
#include "effects/paint/laid_shapes.h"
#include "platform/canvas_fill.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

constexpr int kRunningEmergence = 22;
// Consecutive rejected small shapes after which the run counts as converged.
constexpr int kRejectionLimit = 800;
// Any r above 500 is painted untested, so only this size skips the error test.
constexpr int kHugeShape = 1000;
constexpr int kProbeTries = 75;
constexpr Bgr kPreviewBar{255, 190, 128};

// Summed channel difference, 0 to 765.
inline int Diff(Bgr a, Bgr b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class EmergenceRun {
 public:
  EmergenceRun(Raster& src, Raster& dst, EmergenceShape& shape, RunContext& ctx)
      : src_(src), dst_(dst), shape_(shape), ctx_(ctx), edges_(src), keeps_(KeepsHugeShapes(dst)) {}

  void run() {
    const EffectSettings& s = ctx_.settings;
    p1_ = s.param(0), p2_ = s.param(1), p4_ = s.param(3), p5_ = s.param(4);
    // Src is raised here, after the constructor built edges_ from the unraised Src.
    IncreaseContrast(src_, s.param(2) * 2, ctx_);
    ChangeBrightness(src_, s.param(2) / 8);
    // 0 in the preview, so each step makes one attempt there; a 1020 x 770 Dst gives (10 + 10) /
    // 20 + 2 = 3.
    large_ = ctx_.preview ? 0 : (dst_.width() / 102 + dst_.height() / 77) / 20 + 2;
    // E.g. p2 = 10 with FlatPolygons gives 1280 + 4000 = 5280 steps.
    total_ = p2_ * 128 + shape_.fixedSteps();
    ctx_.progress(0, total_, 1, 1);
    const int mult = s.P2Max ? 3 : 1;
    int k = 0;
    for (int f = total_; f >= 0; --f) {
      // k grows as f falls below 7000; with p2 = 10 the divisor is 1265, so f = 0 gives k = 5.
      if (f < 7000) k = (7000 - f) / (1315 - 5 * p2_);
      if (!step(f, mult * k * large_)) {
        ctx_.progress(110, 100, 1, 1);
        return;
      }
    }
  }

 private:
  // Returns false when the run stops: an abort, or the rejection limit.
  bool step(int f, int attempts) {
    if (f % 300 == 0) ctx_.pump();
    if (f % 100 == 0) {
      if (f % 500 == 0) ctx_.progress(total_ - f, total_, 1, 1);
      ctx_.pump();
      if (stopped()) return false;
    }
    // attempts + 1 tries per step. Only tries 0, 50, 100… may display, pump or stop, so the first
    // try of each step always checks.
    for (int j = 0; j <= attempts; ++j) {
      const bool made = attempt(f);
      if (j % 50 != 0) continue;
      if (made && f % 250 == 0) display(f);
      ctx_.pump();
      if (stopped()) return false;
    }
    return true;
  }

  // Convergence ends the run as a completed render: the abort flag stays
  // as it is, and the stop holds even if a later shape in the step lands.
  bool stopped() const { return ctx_.aborted() || converged_; }

  // One probe for a spot that needs paint, and a shape there. Returns
  // whether a shape was made.
  bool attempt(int f) {
    // Huge for the first fixedSteps() - 2000 steps, then shrinking with f. E.g. f = 1280, p4 = 2,
    // p5 = 10 gives min(34, 40) = 34.
    const int r = f > p2_ * 128 + 2000 ? kHugeShape : std::min((f >> 7) + 2 * p4_ + 20, 2 * p5_ + 20);
    const int half = r >> 1;
    const int w = src_.width(), h = src_.height();
    RandomGenerator& rng = ctx_.rng();
    int e = -100000, tries = 0, cx = 0, cy = 0;
    // The threshold p1 - (f >> 8) rises as f falls, so late probes need a larger difference.
    while (e <= p1_ - (f >> 8) && tries <= kProbeTries) {
      cx = rng.next(w);
      cy = rng.next(h);
      const std::size_t at = std::size_t(cy) * w + cx;
      // While unlaid kept shapes exist, probes see Dst as it will be once they are laid.
      const Bgr d = kept_ ? keptOrDst(cx, cy) : dst_.data()[at];
      e = Diff(src_.data()[at], d) + edges_.at(cx, cy);
      ++tries;
    }
    if (tries >= kProbeTries) return false;
    shape_.draw(rng, src_, cx, cy, r);
    if (r > 500) {
      shape_.paint(dst_);
      // Only a small Dst keeps the huge shapes, so only then may unlaid ones exist.
      kept_ = keeps_;
      return true;
    }
    // paintIfCloser reads Dst, so the kept shapes must be on it first.
    layKept();
    const Rect box{std::max(cx - half, 0), std::max(cy - half, 0), std::min(cx + half, w),
                   std::min(cy + half, h)};
    // The patch starts at the clipped box corner and may run past Dst; FlatPolygons clips it.
    const Rect patch{box.left, box.top, box.left + r, box.top + r};
    if (shape_.paintIfCloser(src_, dst_, patch, box, p1_))
      rejected_ = 0;
    else if (++rejected_ >= kRejectionLimit)
      converged_ = true;
    return true;
  }

  void layKept() {
    if (kept_) shape_.layKept(dst_);
    kept_ = false;
  }

  // Dst's pixel as it stands once the kept shapes are laid.
  Bgr keptOrDst(int x, int y) const {
    Bgr colour;
    return shape_.keptPixel(x, y, colour) ? colour : dst_.data()[std::size_t(y) * dst_.width() + x];
  }

  void display(int f) {
    ctx_.progress(total_ - f, total_, 1, 1);
    if (ctx_.flags.ManualBrushMode) return;
    layKept();
    if (!ctx_.preview) {
      ctx_.showPartial(dst_);
    } else if (f % 1000 == 0) {
      // A copy, so the bar never lands in Dst.
      Raster frame = dst_;
      // E.g. total_ = 5280 and f = 2000 give a bar 3280 × 200 / 5280 = 124 pixels long.
      const int done = (total_ - f) * 200 / total_;
      DrawLine(frame, 0, 198, done, 198, kPreviewBar);
      DrawLine(frame, 0, 199, done, 199, kPreviewBar);
      ctx_.showPartial(frame);
    }
  }

  Raster& src_;
  Raster& dst_;
  EmergenceShape& shape_;
  RunContext& ctx_;
  const EdgeMap edges_;
  const bool keeps_;   // whether the shapes keep huge ones, which only a small Dst does
  bool kept_ = false;  // whether they may hold some not yet laid
  int p1_ = 0, p2_ = 0, p4_ = 0, p5_ = 0;
  int large_ = 0, total_ = 0, rejected_ = 0;
  bool converged_ = false;
};

// Flat four-corner polygons in the mean of the Src colours at the corners.
class FlatPolygons final : public EmergenceShape {
 public:
  // The first 2000 steps lay huge polygons.
  int fixedSteps() const override { return 4000; }

  void draw(RandomGenerator& rng, const Raster& src, int cx, int cy, int r) override {
    const int half = r >> 1;
    auto corner = [&](int range, int c, int size) {
      // Each corner lies within r of the centre, shifted by half, and clamped into the raster.
      return std::clamp(rng.next(range) + c - half, 0, size - 1);
    };
    const int x1 = corner(r, cx, src.width()), x2 = corner(r, cx, src.width()),
              x3 = corner(r, cx, src.width());
    const int y1 = corner(r - 7, cy, src.height()), y2 = corner(r, cy, src.height()),
              y3 = corner(r, cy, src.height());
    corners_ = {Point{cx, cy}, Point{x1, y1}, Point{x2, y2}, Point{x3, y3}};
    int sb = 0, sg = 0, sr = 0;
    for (Point p : corners_) {
      const Bgr c = src.at(p.x, p.y);
      sb += c.b, sg += c.g, sr += c.r;
    }
    // Mean of the four corner colours.
    colour_ = Bgr{std::uint8_t(sb >> 2), std::uint8_t(sg >> 2), std::uint8_t(sr >> 2)};
  }

  void paint(Raster& dst) override {
    if (KeepsHugeShapes(dst))
      kept_.keep(KeptPolygon{corners_, colour_});
    else
      FillPolygon(dst, corners_, colour_);
  }
  bool keptPixel(int x, int y, Bgr& colour) const override { return kept_.covers(x, y, colour); }
  void layKept(Raster& dst) override { kept_.paint(dst, Rect{0, 0, dst.width(), dst.height()}); }

  // Outside the polygon the patch equals Dst, so only the polygon's pixels
  // change the difference between the two errors.
  bool paintIfCloser(const Raster& src, Raster& dst, Rect patch, Rect box, int) override {
    const Rect clip{patch.left, patch.top, std::min(patch.right, dst.width()),
                    std::min(patch.bottom, dst.height())};
    PolygonRuns(corners_, clip, runs_);
    // The abstraction level is not used here; any strict drop in error keeps the polygon.
    if (ErrorChange(src, dst, runs_, box, ColourPattern(colour_)) >= 0) return false;
    FillRuns(dst, runs_, colour_);
    return true;
  }

 private:
  struct KeptPolygon {
    std::array<Point, 4> corners;
    Bgr colour;
    bool covers(Point p, Bgr& c) const {
      c = colour;
      return PolygonCovers(corners, p);
    }
    void paintOpen(Raster& dst, OpenPixels& open) const {
      thread_local std::vector<PixelRun> runs;
      PolygonRuns(corners, open.band(dst.width()), runs);
      for (const PixelRun& run : runs) {
        Bgr* row = dst.scanLine(run.y);
        // Fills only the spans that open.take hands back for this run.
        open.take(run.y, run.x0, run.x1, [&](int x, int n) { std::fill_n(row + x, n, colour); });
      }
    }
  };

  std::array<Point, 4> corners_{};
  Bgr colour_{};
  std::vector<PixelRun> runs_;
  LaidShapes<KeptPolygon> kept_;
};

}  // namespace

void RunEmergence(Raster& src, Raster& dst, EmergenceShape& shape, RunContext& ctx) {
  EffectSettings& s = ctx.settings;
  // Keeps p5 ≥ p4, so the radius cap 2·p5 + 20 is never below 2·p4 + 20.
  if (s.param(3) > s.param(4)) s.setParam(4, s.param(3));
  dst.setSize(src.width(), src.height());
  dst.fill(kBlack);
  ctx.flags.RunningEffect = kRunningEmergence;
  // A fixed seed makes each run lay the same shapes for the same input.
  ctx.rng().seed = 1969;
  try {
    EmergenceRun(src, dst, shape, ctx).run();
  } catch (...) {
    // Dst still gets the kept shapes when the run throws, then the exception goes on.
    shape.layKept(dst);
    throw;
  }
  shape.layKept(dst);
}

void RandomPolygons(Raster& src, Raster& dst, RunContext& ctx) {
  FlatPolygons polygons;
  RunEmergence(src, dst, polygons, ctx);
}

}  // namespace ol
