#include "effects/paint/random_strokes.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "effects/paint/judge_ahead.h"
#include "effects/paint/oriented_strokes.h"
#include "effects/paint/partial_results.h"
#include "effects/paint/stamp_window.h"
#include "effects/sketch/gradient_strokes.h"
#include "platform/canvas.h"
#include "raster/resample.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {
namespace {

constexpr int kBrushCode = 15;
constexpr int kMaxSide = 501;  // brush rows sit in tables of 501 entries
constexpr std::int64_t kBrushBudgetCap = 700000000;
constexpr int kMostAhead = 512;      // rounds drawn ahead of their judging
constexpr std::size_t kFlushed = 8;  // trials published to the workers at a time
constexpr int kFetchedAhead = 24;    // start points whose pixels are fetched before their draw
constexpr unsigned kLooked = 32;     // a ring of at least kFetchedAhead
constexpr std::uint8_t kUnknown = 2;  // a start point not worked out since the canvas changed there

// A round's start-point draws: from this state, this many points.
struct StartDraws {
  std::uint32_t seed = 0;
  std::int64_t points = 0;
};

// One round's trial, judged on the canvas as it was when the round was
// drawn; judged again (`stale`) when a stamp kept before it in its batch
// covers part of its window. Nothing to destroy: a batch is cleared at once.
struct Trial {
  int px = 0, py = 0;
  StartDraws draws;
  std::uint32_t seedAfter = 0;  // the generator after the round's draws
  std::int64_t step = 0;
  std::int64_t published = -1;  // its number with the workers
  std::uint64_t cells = 0;      // the cells of its start points, once drawsIn has drawn them all
  bool stale = false;
};

// A new brush: the tip resampled to the side and turned, made from the
// generator's state before its draws.
struct TurnedBrush {
  std::uint32_t seed = 0, seedAfter = 0;
  int side = 0;
  Raster image, brush, patch;
  std::shared_ptr<StampBrush> stamp;
};

std::shared_ptr<StampBrush> StampOf(const Raster& brush, int side, bool initial) {
  std::shared_ptr<StampBrush> stamp(new StampBrush);  // its count of owners apart
  stamp->runs.build(brush);
  stamp->side = side, stamp->cx = side >> 1, stamp->initial = initial;
  return stamp;
}

// Rasters for the stamps the judges make, given back once put: made anew,
// a raster of a brush's size costs more than its stamp.
class SpareRasters {
 public:
  std::unique_ptr<Raster> take() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return std::make_unique<Raster>();
    std::unique_ptr<Raster> r = std::move(spare_.back());
    spare_.pop_back();
    return r;
  }
  void give(std::unique_ptr<Raster> r) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(r));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Raster>> spare_;
};

bool OnCanvas(const Rect& r, int width, int height) {
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// Why the drawing of rounds ahead stopped.
enum class Ahead { Full, NeedsBrush, Ended, NoStart, Aborted };

// Fewer rounds ahead while more than a fifth of a batch was judged again or
// dropped (where most stamps are kept), more while none was.
std::size_t NextAhead(std::size_t ahead, std::size_t drawn, std::size_t redone, Ahead stop) {
  if (5 * redone > drawn) return std::max<std::size_t>(ahead / 2, 1);
  if (redone == 0 && stop == Ahead::Full) return std::min<std::size_t>(2 * ahead, kMostAhead);
  return ahead;
}

class StampPainter {
 public:
  StampPainter(const Raster& src, Raster& dst, const StampSettings& st, RunContext& ctx)
      : src_(src),
        srcSums_(src),
        dst_(dst),
        st_(st),
        ctx_(ctx),
        w_(src.width()),
        h_(src.height()),
        s0_(st.maxSize + 6),
        cellX_((std::uint64_t{8} << 32) / std::uint64_t(std::max(w_, 1))),
        cellY_((std::uint64_t{8} << 32) / std::uint64_t(std::max(h_, 1))),
        side_(s0_),
        initial_(st.initial),
        step_(st.pastel ? 0 : 1) {
    if (s0_ > kMaxSide) raiseRange();
    ConstRowTable srcRows(src);
  }

  void prepare();
  // False when the run stopped on the abort flag.
  bool paint();
  void darkenEdges();

 private:
  int minSize() const { return st_.pastel ? ctx_.settings.param(0) : st_.minSize; }

  void findStarts();
  void forgetStarts(const Rect& r);
  bool findStart(int& px, int& py, std::int64_t& points);
  std::uint32_t fetchNext(RandomGenerator& ahead) const;
  [[gnu::noinline]] std::uint8_t workOutStart(std::size_t k) const;
  bool drawsIn(const StartDraws& draws, const Rect& r, std::uint64_t* cells = nullptr) const;
  bool roundIn(Trial& t, const Rect& r, std::uint64_t rCells) const;
  std::uint64_t pointCell(int x, int y) const;
  std::uint64_t rectCells(const Rect& r) const;
  void shrink();
  bool newBrush();
  void turnBrush(TurnedBrush& t, RunContext& ctx) const;
  void turnAhead();
  bool turnedAhead();
  bool pumpAsTurned(int rows);
  void makeStamp();
  void tryStamp(int px, int py);
  Ahead drawAhead(std::vector<Trial>& batch, std::size_t ahead, int& px, int& py, StartDraws& last);
  StampJudgement judge(int px, int py, const StampBrush& brush, bool ahead = false) const;
  // Out of line: bench/steps/count counts the trials taken by its calls.
  [[gnu::noinline]] StampJudgement takeJudgement(const Trial& t);
  void judgeAgain(Trial& t);
  void dropJudging(const Trial& t);
  bool paintRounds(bool threads);
  bool paintAhead();
  [[gnu::always_inline]] bool keep(const Trial& t, StampJudgement& j);
  // Out of line: bench/steps/count counts the stamps kept by its calls.
  [[gnu::noinline]] void put(const Trial& t, StampJudgement& j);
  bool commit(std::vector<Trial>& batch, Ahead stop, const StartDraws& last, std::size_t& redone);
  // Constant divisors of an unsigned step (never negative), which compile to
  // a multiplication and a comparison.
  bool reports() const {
    const auto step = std::uint64_t(step_);
    return st_.pastel ? step % 10000 == 0 : step % 5000 == 0;
  }
  // What a trial's patch is copied from, and what a kept stamp covers.
  Rect copiedFrom(const Trial& t) const { return Rect{t.px - cx_, t.py - cx_, t.px + cx_, t.py + cx_}; }
  Rect covered(const Trial& t) const {
    return Rect{t.px - cx_, t.py - cx_, t.px - cx_ + side_, t.py - cx_ + side_};
  }
  [[gnu::always_inline]] void noteCopy(const Rect& from, Bgr mean);
  void noteLeaving(const Rect& from, Bgr mean);
  void layLeftPixels(const Rect& from, Bgr mean);
  void layNoted();
  void settlePatch();
  void report();
  void showPreview();

  const Raster& src_;
  const RowSums srcSums_;
  Raster& dst_;
  const StampSettings& st_;
  RunContext& ctx_;
  const int w_, h_, s0_;
  // Columns and rows to the cells of an 8 x 8 grid over the picture:
  // floor(8 x 2^32 / size), so that (x times it) shr 32 lies in 0..7.
  const std::uint64_t cellX_, cellY_;
  int side_, cx_ = 0;
  bool initial_;
  std::int64_t step_, perSize_ = 0;
  Raster edges_, brush_, patch_;
  // The brush's paint as the trials read it; of the type the workers take,
  // so that publishing a trial copies no owner count.
  std::shared_ptr<const StampBrush> stamp_;
  std::optional<JudgeAhead> ahead_;
  mutable SpareRasters spares_;
  // The pixels of an odd patch that the last trial copied from the canvas,
  // left unmade: the next trial's copy overwrites most of them.
  struct UnmadePatch {
    Rect from, copied;
    Bgr mean;
  };
  std::optional<UnmadePatch> unmade_;
  // The trials since unmade_ whose windows leave the canvas, their left
  // pixels not laid yet: only a kept stamp puts them on the canvas, and a
  // trial inside the canvas copies over all of them.
  struct NotedCopy {
    Rect from;
    Bgr mean;
  };
  std::vector<NotedCopy> noted_;
  std::optional<PreviewProgress> preview_;
  // Whether each pixel is far enough from the picture to start a stamp
  // (FarEnough), or kUnknown where a kept stamp changed the canvas since:
  // the search reads one byte a point.
  std::vector<std::uint8_t> startable_;
  std::int64_t searchLimit_ = 0;
  // The generator kFetchedAhead start points ahead of the one at `lookedFrom_`,
  // and the indices of the points between, on their way to the cache, in a
  // ring from `lookedNext_`.
  RandomGenerator looked_;
  std::optional<std::uint32_t> lookedFrom_;
  std::array<std::uint32_t, kLooked> lookedAt_{};
  unsigned lookedNext_ = 0;
  // The next brush, made on a worker while the batch before it is kept.
  TurnedBrush turned_;
  std::function<void()> turnJob_;
  std::optional<std::int64_t> turning_;                     // the job's item with the workers
  std::optional<std::pair<std::uint32_t, int>> turnedFor_;  // the seed and side it was made for
};

void StampPainter::prepare() {
  dst_.setSize(w_, h_);
  dst_.fill(st_.ground);
  edges_ = Raster(w_, h_);
  if (st_.edges) {
    RunContext layer = PaneUntouched(ctx_);
    DrawGradientStrokes(src_, edges_, 4, 180, 20, layer);
  }
  brush_ = Raster(s0_, s0_);
  const Raster* tip = &ctx_.store.pencilStamp();
  if (!st_.pastel) {
    // The working brush keeps the size its last tip gave it.
    Raster& image = ctx_.store.brushImage();
    CopyAtlasCell(ctx_.store.brushAtlas(), image, 250, 250, 0, 0);
    tip = &image;
  }
  CopyRect(brush_, Rect{0, 0, s0_, s0_}, *tip, Rect{0, 0, tip->width(), tip->height()});
  cx_ = s0_ >> 1;
  makeStamp();
  findStarts();
  patch_ = Raster(s0_, s0_);
  perSize_ = st_.total / (std::int64_t{side_} * side_);
  if (ctx_.preview) preview_.emplace(dst_);
}

// Whether a channel of d is at least `tolerance` from s's: for a tolerance
// of 1 or more, |x| < t just where x + t - 1 lies in [0, 2t - 2].
bool FarEnough(Bgr s, Bgr d, int tolerance) {
  const unsigned shift = unsigned(tolerance - 1), span = 2 * shift;
  return tolerance <= 0 || ((unsigned(s.r - d.r) + shift > span) | (unsigned(s.g - d.g) + shift > span) |
                            (unsigned(s.b - d.b) + shift > span));
}

void StampPainter::findStarts() {
  const std::size_t w = std::size_t(w_);
  const int h = h_, tolerance = st_.tolerance;
  startable_.resize(w * std::size_t(h));
  searchLimit_ = std::max<std::int64_t>(4 * std::int64_t{w_} * h_, 1 << 16);
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w_} * h_))
  for (int y = 0; y < h; ++y)
    for (std::size_t k = std::size_t(y) * w; k < std::size_t(y + 1) * w; ++k)
      startable_[k] = FarEnough(src_.data()[k], dst_.data()[k], tolerance);
}

void StampPainter::forgetStarts(const Rect& r) {
  const int x0 = std::max(r.left, 0), x1 = std::min(r.right, w_);
  const int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, h_);
  for (int y = y0; y < y1 && x0 < x1; ++y)
    std::memset(&startable_[std::size_t(y) * w_ + x0], kUnknown, std::size_t(x1 - x0));
}

// A start point where one of the canvas's channels is at least the
// tolerance away from the picture's (red alone would leave every red,
// orange or yellow area of the cream ground unpainted). Where none is found
// in many more draws than the picture has pixels, the canvas matches the
// picture and false ends the painting. `points` tells how many were drawn.
bool StampPainter::findStart(int& px, int& py, std::int64_t& points) {
  RandomGenerator& rng = ctx_.rng();
  if (lookedFrom_ != rng.seed) {
    looked_.seed = rng.seed;
    for (int k = 0; k < kFetchedAhead; ++k) lookedAt_[k] = fetchNext(looked_);
    lookedNext_ = 0;
  }
  // The generators and sizes in registers: a store into the table may
  // alias any member. A point's index was worked out when it was fetched;
  // the generator only jumps over its two draws.
  constexpr SeedJumps<2> kJumps;
  std::uint32_t seed = rng.seed;
  RandomGenerator ahead = looked_;
  const int w = w_, h = h_;
  const std::int64_t limit = searchLimit_;
  std::uint8_t* const startable = startable_.data();
  std::uint32_t* const ring = lookedAt_.data();
  unsigned next = lookedNext_;
  std::uint32_t k = 0;
  std::int64_t n = 0;
  bool found = false;
  while (n < limit && !found) {
    seed = kJumps.after(seed, 2);
    k = ring[next % kLooked];
    const int aheadX = ahead.next(w), aheadY = ahead.next(h);
    const std::uint32_t fetched = std::uint32_t(aheadY) * std::uint32_t(w) + std::uint32_t(aheadX);
    __builtin_prefetch(startable + fetched);
    ring[(next + kFetchedAhead) % kLooked] = fetched;
    ++next, ++n;
    std::uint8_t start = startable[k];
    if (start == kUnknown) start = startable[k] = workOutStart(k);
    found = start != 0;
  }
  px = int(k % std::uint32_t(w)), py = int(k / std::uint32_t(w)), points = n;
  rng.seed = seed, looked_ = ahead, lookedNext_ = next % kLooked;
  lookedFrom_ = seed;
  return found;
}

// Off the search's loop, whose registers it would take.
std::uint8_t StampPainter::workOutStart(std::size_t k) const {
  return FarEnough(src_.data()[k], dst_.data()[k], st_.tolerance);
}

// The search reads a byte at random over the whole picture per point:
// fetched this far ahead, the misses overlap. The point's index.
std::uint32_t StampPainter::fetchNext(RandomGenerator& ahead) const {
  const int x = ahead.next(w_), y = ahead.next(h_);
  const std::uint32_t k = std::uint32_t(y) * std::uint32_t(w_) + std::uint32_t(x);
  __builtin_prefetch(&startable_[k]);
  return k;
}

void StampPainter::shrink() {
  initial_ = false;
  side_ = side_ * 90 / 100;
  perSize_ = st_.total / (std::int64_t{side_} * side_);
  brush_.setSize(side_, side_);
  patch_.setSize(side_, side_);
  cx_ = side_ >> 1;
  step_ = 0;
}

// A fresh tip resampled to the side, turned at random; the centre of the
// turned patch is copied one pixel smaller onto the brush. False when the
// abort flag cut the turn short: the rows it left would come from a patch
// that even sides never make.
bool StampPainter::newBrush() {
  unmade_.reset();  // the turn makes the whole patch
  noted_.clear();
  initial_ = false;
  if (!turnedAhead()) {
    turned_.seed = ctx_.rng().seed, turned_.side = side_;
    turnBrush(turned_, ctx_);
    if (ctx_.aborted()) return false;
  }
  turnedFor_.reset();
  std::swap(brush_, turned_.brush);
  std::swap(patch_, turned_.patch);
  if (!st_.pastel) std::swap(ctx_.store.brushImage(), turned_.image);
  ctx_.rng().seed = turned_.seedAfter;
  stamp_ = std::move(turned_.stamp);
  patch_.setSize(side_, side_);
  ctx_.pump();
  if (!ctx_.preview && (st_.pastel || !ctx_.flags.PaintingBrushFrame))
    ctx_.progress(s0_ - side_, s0_ - minSize(), 2, 2);
  return true;
}

// The brush of t's seed and side; the turn pumps messages through ctx and
// stops at its abort flag, leaving t's stamp unmade.
void StampPainter::turnBrush(TurnedBrush& t, RunContext& ctx) const {
  RandomGenerator g;
  g.seed = t.seed;
  t.brush.setSize(t.side, t.side);
  if (st_.pastel) {
    ResampleBilinear(ctx.store.pencilStamp(), t.brush);
  } else {
    if (ctx.settings.CustomBrush) {
      t.image = ctx.store.customBrush();
    } else {
      const int tip = g.next(38);
      t.image.setSize(250, 250);
      CopyAtlasCell(ctx.store.brushAtlas(), t.image, 250, 250, tip % 5, tip / 5);
    }
    SmoothResize(t.image, t.brush);
  }
  RotateImage(t.brush, t.patch, g.next(360), ctx);
  t.seedAfter = g.seed;
  if (ctx.aborted()) return;
  const int bw = t.brush.width(), bh = t.brush.height();
  const Rect centre = TurnedTipWindow(t.patch.width(), t.patch.height(), bw, bh);
  Raster window(centre.width(), centre.height());
  CopyRect(window, Rect{0, 0, window.width(), window.height()}, t.patch, centre);
  CopyRect(t.brush, Rect{0, 0, bw - 1, bh - 1}, window, Rect{0, 0, window.width(), window.height()});
  t.stamp = StampOf(t.brush, t.side, false);
}

// When the batch that a round needing a new brush ended is kept, the brush
// depends on the generator's state after that round's draws and on the side
// it finds: a worker makes it meanwhile, without messages. A custom brush
// is read as it is at the turn.
void StampPainter::turnAhead() {
  if (!st_.pastel && ctx_.settings.CustomBrush) return;
  if (turning_) ahead_->finish(*turning_);
  turned_.seed = ctx_.rng().seed;
  turned_.side = step_ >= perSize_ ? side_ * 90 / 100 : side_;
  turnedFor_.emplace(turned_.seed, turned_.side);
  turning_ = ahead_->publishJob(turnJob_);
}

// Whether the worker's brush is the one wanted here, with the messages its
// turn would have pumped pumped now; false leaves it to be made here.
bool StampPainter::turnedAhead() {
  if (!turning_) return false;
  ahead_->finish(*turning_);
  turning_.reset();
  if (turnedFor_ != std::pair{ctx_.rng().seed, side_} || (!st_.pastel && ctx_.settings.CustomBrush))
    return false;
  return pumpAsTurned(turned_.patch.height());
}

// The pumps of a turn of `rows` rows, in its order, with its stop at an
// abort: the caller ends the painting then, as the turn would be cut short.
bool StampPainter::pumpAsTurned(int rows) {
  for (int y = rows - 1; y >= 0; --y) {
    if (!ctx_.preview && y % 10 == 0) ctx_.pump();
    if (ctx_.aborted()) return false;
  }
  return !ctx_.aborted();
}

// The mean colour under the brush, the canvas under it with the paint laid
// in that colour, and the stamp kept when it brings the canvas closer to
// the picture. For an odd side the error before leaves out the window's
// last column and row, and the canvas is stretched onto the patch.
void StampPainter::tryStamp(int px, int py) {
  Trial t;
  t.px = px, t.py = py;
  StampJudgement j = takeJudgement(t);
  keep(t, j);
}

void StampPainter::makeStamp() { stamp_ = StampOf(brush_, side_, initial_); }

// Reads the canvas and the brush only, so trials are judged side by side.
// Judged `ahead` of the painting, a kept trial's stamp is made here too.
StampJudgement StampPainter::judge(int px, int py, const StampBrush& brush, bool ahead) const {
  const int cx = brush.cx;
  const TrialWindow window(px - cx, py - cx, brush.side, w_, h_);
  const PaintSums sums = SumsUnderPaint(src_, srcSums_, dst_, brush.runs, window, 2 * cx);
  const std::int64_t n = sums.count;
  StampJudgement j;
  j.mean =
      n == 0 ? kBlack : Bgr{std::uint8_t(sums.b / n), std::uint8_t(sums.g / n), std::uint8_t(sums.r / n)};
  const std::int64_t bias =
      brush.initial ? 300000 : (st_.pastel ? 0 : -std::int64_t{255 - st_.precision} * cx);
  j.limit = (std::max<std::int64_t>(bias + sums.error, 0) >> 10) * st_.acceptance;
  j.kept = BelowUnderLaidPaint(src_, dst_, brush.runs, window, j.mean, j.limit);
  const Rect from{px - cx, py - cx, px + cx, py + cx};
  if (ahead && j.kept && (brush.side % 2 == 0 || OnCanvas(from, w_, h_))) {
    j.made = spares_.take();
    MakeStamp(*j.made, dst_, brush.runs, from, j.mean);
  }
  return j;
}

StampJudgement StampPainter::takeJudgement(const Trial& t) {
  return t.published < 0 ? judge(t.px, t.py, *stamp_) : ahead_->take(t.published);
}

// A trial that a stamp kept after it was drawn covers is judged again on
// the canvas with that stamp: by the workers, as the trials before it are
// kept, when they judge ahead. Covered again, it is judged here when it
// comes, once however many more stamps cover it.
void StampPainter::judgeAgain(Trial& t) {
  dropJudging(t);
  t.published = ahead_ && !t.stale ? ahead_->publish(t.px, t.py, stamp_) : -1;
  t.stale = true;
}

// An even side's patch lands on the canvas where it was read, so a kept
// stamp is its window with the paint laid, and the patch is never made
// (what it keeps from before lies off the canvas). An odd side's patch is
// stretched one pixel, and where the window leaves the picture at the left
// or top, a pixel the copy left lands on the canvas's first column or row:
// the patch is kept in order, lazily. The judge made the stamp of a kept
// trial whose window lies on the canvas, from the canvas it judged, which
// no stamp has changed since (the trial would be judged again). True when
// the stamp is kept.
inline bool StampPainter::keep(const Trial& t, StampJudgement& j) {
  if (side_ % 2 == 1) noteCopy(copiedFrom(t), j.mean);
  if (!j.kept) return false;
  put(t, j);
  return true;
}

void StampPainter::put(const Trial& t, StampJudgement& j) {
  const Rect from = copiedFrom(t);
  if (side_ % 2 == 0) {
    if (j.made) {
      PutAt(dst_, from.left, from.top, *j.made);
      spares_.give(std::move(j.made));
    } else {
      LayPaintAt(dst_, stamp_->runs, from.left, from.top, j.mean);
    }
  } else {
    if (j.made) {
      std::swap(patch_, *j.made);
      spares_.give(std::move(j.made));
      unmade_.reset();
    } else {
      layNoted();
      settlePatch();
    }
    PutAt(dst_, from.left, from.top, patch_);
  }
  forgetStarts(covered(t));
}

Rect Intersection(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Of the pixels a copy leaves, a put reaches the canvas only with the column
// and the row just before the copied part, which starts at most cx + 1 in:
// those right of and below the centre never reach it uncopied, so the parts
// of them are not laid.
Rect PartEverPut(Rect part, int cx) {
  if (part.left > cx)
    part.bottom = std::min(part.bottom, cx + 1);
  else if (part.top > cx)
    part.right = std::min(part.right, cx + 1);
  return part;
}

// A copy of the whole window makes the patch anew; one that leaves
// pixels waits for the next kept stamp, as long as the canvas keeps what
// it read.
inline void StampPainter::noteCopy(const Rect& from, Bgr mean) {
  if (OnCanvas(from, w_, h_)) {
    noted_.clear();
    unmade_ = UnmadePatch{from, Rect{0, 0, side_, side_}, mean};  // the copy reads the whole patch
    return;
  }
  noteLeaving(from, mean);
}

void StampPainter::noteLeaving(const Rect& from, Bgr mean) {
  constexpr std::size_t kMostNoted = 64;
  if (noted_.size() == kMostNoted) layNoted();
  noted_.push_back(NotedCopy{from, mean});
}

void StampPainter::layNoted() {
  for (const NotedCopy& c : noted_) layLeftPixels(c.from, c.mean);
  noted_.clear();
}

// The pixels the trial's copy leaves take its paint over what they hold,
// which is the last trial's copy where that one read them from the canvas;
// the pixels the copy reads are left unmade.
void StampPainter::layLeftPixels(const Rect& from, Bgr mean) {
  const Rect copied = CopiedPart(from, side_, w_, h_);
  for (const Rect& around : PartsAround(copied, side_)) {
    const Rect part = PartEverPut(around, cx_);
    if (part.width() <= 0 || part.height() <= 0) continue;
    if (unmade_)
      MakePatchPart(patch_, dst_, stamp_->runs, unmade_->from, unmade_->mean,
                    Intersection(part, unmade_->copied));
    LayPaintPart(patch_, stamp_->runs, mean, part);
  }
  unmade_ = UnmadePatch{from, copied, mean};
}

// Makes the unmade pixels; the canvas has not changed since their trial,
// as only a kept stamp changes it.
void StampPainter::settlePatch() {
  if (unmade_) MakePatchPart(patch_, dst_, stamp_->runs, unmade_->from, unmade_->mean, unmade_->copied);
  unmade_.reset();
}

void StampPainter::showPreview() {
  preview_->copy(dst_, Rect{1, 1, 199, 199});
  preview_->line(200 - (side_ - minSize()));
  preview_->show(ctx_);
}

// At the steps where reports() holds.
void StampPainter::report() {
  if (!st_.pastel) {
    ctx_.pump();
    if (step_ % 20000 == 0 && !ctx_.preview) ctx_.showPartial(dst_);
    if (ctx_.preview && step_ % 25000 == 0) showPreview();
    return;
  }
  if (!ctx_.preview) ctx_.showPartial(dst_);
  if (ctx_.preview && step_ % 25000 == 0) showPreview();
  ctx_.pump();
}

// The rounds of one brush, drawn ahead on the canvas as it is; a round
// that changes the brush is left drawn in (px, py) and `last`. The steps of
// the reports are multiples of 500, which change the brush: no trial of a
// batch reports.
Ahead StampPainter::drawAhead(std::vector<Trial>& batch, std::size_t ahead, int& px, int& py,
                              StartDraws& last) {
  if (side_ < minSize() + 5) return Ahead::Ended;  // nothing here pumps messages or changes the side
  RandomGenerator& rng = ctx_.rng();
  for (std::size_t drawn = batch.size();;) {
    if (drawn == ahead) return Ahead::Full;
    if (!initial_ || rng.next(100) < 16) ++step_;
    if (ctx_.aborted()) return Ahead::Aborted;
    last.seed = rng.seed;
    if (!findStart(px, py, last.points)) return Ahead::NoStart;
    if (step_ >= perSize_ || std::uint64_t(step_) % 500 == 0) return Ahead::NeedsBrush;
    batch.push_back(Trial{px, py, last, rng.seed, step_});
    ++drawn;
    if (ahead_) {
      batch.back().published = ahead_->publish(px, py, stamp_);
      if (drawn % kFlushed == 0) ahead_->flush();
    }
  }
}

// Whether one of the round's start points lies in r, where a kept stamp
// may have changed what the search found. Where none does, `cells` takes
// the cells of all of them.
bool StampPainter::drawsIn(const StartDraws& draws, const Rect& r, std::uint64_t* cells) const {
  RandomGenerator g;
  g.seed = draws.seed;
  std::uint64_t seen = 0;
  for (std::int64_t k = 0; k < draws.points; ++k) {
    const int x = g.next(w_), y = g.next(h_);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    if (cells) seen |= pointCell(x, y);
  }
  if (cells) *cells = seen;
  return false;
}

// The bit of the grid cell of a point of the picture, row by row.
std::uint64_t StampPainter::pointCell(int x, int y) const {
  const auto column = (std::uint64_t(x) * cellX_) >> 32, row = (std::uint64_t(y) * cellY_) >> 32;
  return std::uint64_t{1} << (column + 8 * row);
}

// The cells that hold the points of r on the picture.
std::uint64_t StampPainter::rectCells(const Rect& r) const {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right, w_), bottom = std::min(r.bottom, h_);
  if (left >= right || top >= bottom) return 0;
  const std::uint64_t first = pointCell(left, top), last = pointCell(right - 1, bottom - 1);
  const int c0 = std::countr_zero(first) % 8, c1 = std::countr_zero(last) % 8;
  const int r0 = std::countr_zero(first) / 8, r1 = std::countr_zero(last) / 8;
  const std::uint64_t columns = (std::uint64_t{0xFF} >> (7 - c1)) & (std::uint64_t{0xFF} << c0);
  std::uint64_t cells = 0;
  for (int row = r0; row <= r1; ++row) cells |= columns << (8 * row);
  return cells;
}

// drawsIn for a trial's round, whose one point, when it drew only one, is
// the trial's. A round drawn again keeps its points' cells: where none
// lies in r's cells (`rCells`), no point lies in r.
bool StampPainter::roundIn(Trial& t, const Rect& r, std::uint64_t rCells) const {
  if (t.draws.points == 1) return t.px >= r.left && t.px < r.right && t.py >= r.top && t.py < r.bottom;
  if (t.cells != 0 && (t.cells & rCells) == 0) return false;
  return drawsIn(t.draws, r, &t.cells);
}

// Keeps or drops the batch's stamps in order. After a kept stamp, the trials
// whose window it touches are judged again, and the rounds from the first
// whose start points it touches are dropped: false, with the generator and
// the step set back to the last round that stands. `redone` counts the
// trials judged again or dropped.
bool StampPainter::commit(std::vector<Trial>& batch, Ahead stop, const StartDraws& last,
                          std::size_t& redone) {
  std::size_t end = batch.size();
  bool lastStands = true;
  redone = 0;
  for (std::size_t k = 0; k < end; ++k) {
    Trial& t = batch[k];
    redone += t.stale;
    StampJudgement judged = takeJudgement(t);
    step_ = t.step;
    if (!keep(t, judged)) continue;
    const Rect put = covered(t);
    const std::uint64_t putCells = rectCells(put);
    for (std::size_t j = k + 1; j < end; ++j) {
      // The brush is the same: the windows overlap where the corners lie
      // less than a side apart, and a round of one point lies in the put
      // only then.
      Trial& later = batch[j];
      const unsigned reach = unsigned(side_ - 1), span = 2 * reach;
      const bool near =
          unsigned(later.px - t.px) + reach <= span && unsigned(later.py - t.py) + reach <= span;
      if (!near && later.draws.points == 1) continue;
      if (roundIn(later, put, putCells)) {
        for (std::size_t i = j; i < end; ++i) dropJudging(batch[i]);
        end = j;
        lastStands = false;
        break;
      }
      if (near) judgeAgain(later);
    }
    if (ahead_) ahead_->flush();
    if (lastStands && (stop == Ahead::NeedsBrush || stop == Ahead::NoStart) && drawsIn(last, put))
      lastStands = false;
  }
  redone += batch.size() - end;
  if (lastStands) return true;
  ctx_.rng().seed = batch[end - 1].seedAfter;
  step_ = batch[end - 1].step;
  return false;
}

// A trial whose judgement will not be taken: a worker that has not begun it
// leaves it.
void StampPainter::dropJudging(const Trial& t) {
  if (ahead_ && t.published >= 0) ahead_->drop(t.published);
}

// On a large picture the rounds are drawn ahead in batches and their trials
// judged by the other threads as they are drawn; the draws and the kept
// stamps stay those of one round at a time.
bool StampPainter::paint() {
  const bool threads = WorthThreads(std::int64_t{w_} * h_) && omp_get_max_threads() > 1;
  const bool painted = threads ? paintAhead() : paintRounds(false);
  if (painted) ctx_.progress(s0_, s0_, 2, 2);
  return painted;
}

// The other threads judge while this one paints.
bool StampPainter::paintAhead() {
  ahead_.emplace([this](int px, int py, const StampBrush& brush) { return judge(px, py, brush, true); });
  turnJob_ = [this] {
    RunFlags flags;
    ProgressChannel quiet;
    RandomGenerator unused;
    RunContext apart{ctx_.preview, ctx_.settings, flags, ctx_.store, ctx_.average, quiet, unused, {}, {}, {}};
    turnBrush(turned_, apart);
  };
  const bool painted = LeadWhileOthersWork(*ahead_, [this] {
    const bool done = paintRounds(true);
    if (turning_) ahead_->finish(*turning_);
    turning_.reset();
    return done;
  });
  ahead_.reset();
  return painted;
}

bool StampPainter::paintRounds(bool threads) {
  std::size_t ahead = 1;
  std::vector<Trial> batch;
  for (;;) {
    batch.clear();
    int px = 0, py = 0;
    StartDraws last;
    const Ahead stop = drawAhead(batch, ahead, px, py, last);
    if (ahead_) ahead_->flush();
    if (ahead_ && stop == Ahead::NeedsBrush) turnAhead();
    const std::int64_t drawn = step_;
    std::size_t redone = 0;
    const bool stands = commit(batch, stop, last, redone);
    if (threads) ahead = NextAhead(ahead, batch.size(), redone, stop);
    if (!stands) continue;
    step_ = drawn;
    if (stop == Ahead::Aborted) return false;
    if (stop == Ahead::Ended || stop == Ahead::NoStart) break;
    if (stop == Ahead::NeedsBrush) {
      if (step_ >= perSize_) shrink();
      if (step_ % 500 == 0 && !newBrush()) return false;
      tryStamp(px, py);
      if (reports()) report();
    }
  }
  return true;
}

void StampPainter::darkenEdges() {
  const int intensity = st_.pastel ? ctx_.settings.param(3) : st_.edgeIntensity;
  const int w = w_, h = h_;
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 0; y < h - 1; ++y)
    for (int x = 0; x < w - 1; ++x) {
      const std::size_t k = std::size_t(y) * w + x;
      const Bgr s = src_.data()[k], e = edges_.data()[k];
      Bgr& d = dst_.data()[k];
      auto error = [](int dc, int sc, int ec) { return (std::abs(dc - sc) + (255 - ec) * 2) / 3; };
      const int amount =
          (error(d.r, s.r, e.r) + error(d.g, s.g, e.g) + error(d.b, s.b, e.b)) / 3 * intensity / 300;
      d = Bgr{ClampByte(d.b - amount), ClampByte(d.g - amount), ClampByte(d.r - amount)};
    }
}

}  // namespace

// Halving keeps the sign (a logical shift would send a negative difference
// two billion pixels away).
Rect TurnedTipWindow(int patchW, int patchH, int brushW, int brushH) {
  return Rect{(patchW - brushW) >> 1, (patchH - brushH) >> 1, (patchW + brushW) >> 1, (patchH + brushH) >> 1};
}

std::int64_t StrokeBudget(std::int64_t area, int minSize, int maxSize, int count, int factor,
                          std::int64_t cap, bool tripled) {
  const std::int64_t total = std::min((area / 2) * count / ((maxSize - minSize) / 100 + 1) * factor, cap);
  return tripled ? total * 3 : total;
}

void PaintStamps(const Raster& src, Raster& dst, const StampSettings& settings, RunContext& ctx) {
  StampPainter painter(src, dst, settings, ctx);
  painter.prepare();
  if (!painter.paint()) {
    ctx.progress(101, 100, 1, 1);
    if (settings.pastel) ctx.flags.Processing = false;
    return;
  }
  painter.darkenEdges();
  if (settings.pastel) {
    ChangeSaturation(dst, 10, ctx);
    IncreaseContrast(dst, 10, ctx);
  } else {
    IncreaseContrast(dst, 20, ctx);
    Sharpen(dst);
  }
  ctx.flags.Processing = false;
}

void RandomBrushStrokes(Raster& src, Raster& dst, int minSize, int maxSize, int count, int edgeIntensity,
                        int precision, RunContext& ctx) {
  if (ctx.preview && ctx.flags.PaintingBrushFrame) return;
  ctx.progress(0, 10, 1, 2);
  IncreaseContrast(src, 10, ctx);
  const bool initial = ctx.settings.EffectIndex == kBrushCode;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  ctx.rng().seed = std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
  if (minSize >= maxSize) minSize = maxSize;
  const std::int64_t area = std::int64_t{dst.width()} * dst.height();
  const std::int64_t total =
      StrokeBudget(area, minSize, maxSize, count, 4, kBrushBudgetCap, ctx.settings.P3Max);
  StampSettings st;
  st.minSize = minSize;
  st.maxSize = maxSize;
  st.precision = precision;
  st.edgeIntensity = edgeIntensity;
  st.acceptance = 2 * precision + 514;
  st.tolerance = (255 - precision) / 10;
  st.total = total;
  st.ground = initial ? ToBgr(0xF5FFFF) : ToBgr(ctx.settings.FrameFillColor);
  st.initial = initial;
  st.edges = !ctx.flags.PaintingBrushFrame;
  PaintStamps(src, dst, st, ctx);
}

}  // namespace ol
