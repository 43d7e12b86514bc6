#include "effects/paint/oriented_strokes.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "effects/paint/oriented_search.h"
#include "effects/paint/partial_results.h"
#include "effects/paint/search_ahead.h"
#include "effects/paint/stroke_queue.h"
#include "platform/arith.h"
#include "platform/canvas.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"
#include "raster/rotate.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

constexpr int kMaxSize = 256;  // brush rows sit in tables of 256 entries
constexpr int kMaxCount = 2500;
constexpr int kExpressiveCode = 20, kWatercolourCode = 4;
// The scan shows Dst every this many rows; on many threads the workers
// search ahead within them, and the strokes are laid at their end.
constexpr int kShownRows = 45;
// The chained strokes are laid once this many wait.
constexpr std::size_t kQueuedStrokes = 1 << 16;

// Of one row's bytes k (3..n - 4), each channel's distance from the mean
// of its 8 neighbours, the bytes 3 apart in the rows around.
OL_ROW_KERNEL void ChannelDistances(const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down,
                                    int n, std::uint16_t* distance) {
#pragma omp simd
  for (int k = 3; k < n - 3; ++k) {
    const int sum =
        up[k - 3] + up[k] + up[k + 3] + mid[k - 3] + mid[k + 3] + down[k - 3] + down[k] + down[k + 3];
    distance[k] = std::uint16_t(std::abs(mid[k] - (sum >> 3)));
  }
}

}  // namespace

std::vector<std::uint8_t> DetailMap(const Raster& src) {
  const int w = src.width(), h = src.height();
  std::vector<std::uint8_t> detail(std::size_t(w) * h, 0);
  if (w < 3 || h < 3) return detail;
#pragma omp parallel if (WorthThreads(std::int64_t{w} * h))
  {
    std::vector<std::uint16_t> distance(3 * std::size_t(w));
#pragma omp for schedule(static)
    for (int y = 1; y < h - 1; ++y) {
      ChannelDistances(PixelBytes(src.scanLine(y - 1)), PixelBytes(src.scanLine(y)),
                       PixelBytes(src.scanLine(y + 1)), 3 * w, distance.data());
      std::uint8_t* row = detail.data() + std::size_t(y) * w;
      for (int x = 1; x < w - 1; ++x)
        row[x] = std::uint8_t((distance[3 * x] + distance[3 * x + 1] + distance[3 * x + 2]) / 3);
    }
  }
  return detail;
}

namespace {

// The tip of this pass in the store's working brush picture.
const Raster& LoadTip(int pass, RunContext& ctx) {
  Raster& tip = ctx.store.brushImage();
  if (ctx.settings.CustomBrush) {
    tip = ctx.store.customBrush();
  } else {
    tip.setSize(250, 250);
    CopyAtlasCell(ctx.store.brushAtlas(), tip, 250, 250, 1, pass == 1 ? 2 : 7);
  }
  return tip;
}

// The ten orientations of the tip, 18 degrees apart, as brush values (red
// channels).
BrushSet BuildBrushes(const Raster& tip, int size, RunContext& ctx) {
  std::array<std::vector<std::uint8_t>, kOrientations> values;
  Raster turning;
  for (int o = 0; o < kOrientations; ++o) {
    Raster brush(size, size);
    SmoothResize(tip, brush);
    if (o != 0) {
      if (o == 5)
        Rotate90Into(1, brush, turning);
      else
        RotateImage(brush, turning, 18 * o, ctx);
      const int left = (turning.width() - size) / 2, top = (turning.height() - size) / 2;
      CopyRect(brush, Rect{0, 0, size, size}, turning, Rect{left, top, left + size, top + size});
    }
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) values[o].push_back(brush.scanLine(j)[i].r);
  }
  return MakeBrushSet(size, values);
}

class OrientedEngine {
 public:
  OrientedEngine(const Raster& src, Raster& dst, int size, int count, int density, int pass, RunContext& ctx)
      : src_(src),
        dst_(dst),
        ctx_(ctx),
        w_(src.width()),
        h_(src.height()),
        size_(size),
        half_(size / 2),
        count_(count),
        density_(density),
        pass_(pass),
        code_(ctx.settings.EffectIndex) {
    ConstRowTable srcRows(src);
    RowTable dstRows(dst);
    if (ctx.preview) preview_.emplace(dst);
  }

  void prepare() {
    // Hundreds of megabytes for large pictures: filled on many threads.
    const std::int64_t cells = std::int64_t{w_} * h_;
    grid_.reset(static_cast<TMatch*>(::operator new(std::size_t(cells) * sizeof(TMatch))));
#pragma omp parallel for schedule(static) if (WorthThreads(cells))
    for (std::int64_t i = 0; i < cells; ++i) new (&grid_[i]) TMatch{};
    detail_ = DetailMap(src_);
    ctx_.pump();
    brushes_ = BuildBrushes(LoadTip(pass_, ctx_), size_, ctx_);
    search_.emplace(src_, brushes_, kShownRows);
    std::int64_t ink = 0;
    for (std::uint8_t t : brushes_.shape[0].value)
      if (t < kPaint) ink += 255 - t;
    threshold_ = CheckedMul(static_cast<std::int32_t>(ink), 125 - ctx_.settings.param(2)) / 5;
  }

  // Both false when the run stopped on the abort flag.
  bool scan();
  bool chain();

 private:
  TMatch& cell(int x, int y) { return grid_[std::size_t(y) * w_ + x]; }
  int detail(int x, int y) const { return detail_[std::size_t(y) * w_ + x]; }
  bool startsStroke(int d, RandomGenerator& rng, int& skip, std::int64_t& thr) const;
  bool paints(const TMatch& m, std::int64_t thr, int& skip) const;
  int skipLength() const { return 33 - (ctx_.settings.param(1) >> 3); }
  bool scanRows(int y0, int y1, int& skip);
  bool scanRowsAhead(int y0, int y1, int& skip);
  void rowBegins(int y);
  void endRow(int y);
  // A published start: its threshold, the generator and the skip counter
  // after its draws, and the outcome taken for it (painted 1, skipping 2).
  struct StartNote {
    int x, y;
    std::int64_t thr;
    RandomGenerator rng;
    int skip, taken;
  };
  void publishAhead();
  bool endsApart(const StartNote& note, RandomGenerator rng, int skip) const;
  void queueStroke(int x, int y, int dx, int dy, const TMatch& m);
  void queueChained(int px, int py, int q);
  void layQueued() { queue_.lay(dst_, brushes_, threaded_); }
  std::vector<std::vector<int>> chainedInBlocks(int columns, int rows) const;
  void showPreview(int lineX) {
    preview_->copy(dst_, Rect{1, 1, 199, 198});
    ctx_.pump();
    if (pass_ == 1) preview_->line(lineX);
    if (!ctx_.flags.ManualBrushMode) preview_->show(ctx_);
  }

  const Raster& src_;
  Raster& dst_;
  RunContext& ctx_;
  const int w_, h_, size_, half_, count_, density_, pass_, code_;
  struct FreeGrid {
    void operator()(TMatch* p) const { ::operator delete(p); }
  };
  std::unique_ptr<TMatch[], FreeGrid> grid_;
  std::vector<std::uint8_t> detail_;
  BrushSet brushes_;
  std::optional<OrientationSearch> search_;
  std::int32_t threshold_ = 0;
  bool threaded_ = false;
  // On many threads the searches of the coming starts, which read Src and
  // the brushes only. They are found by following the draws from the
  // cursor, taking each start to end as the last one met did; when a start
  // ends otherwise, the starts published after it are dropped and the
  // cursor goes back there.
  std::optional<SearchAhead> ahead_;
  struct Cursor {
    int x, y;
    RandomGenerator rng;
    int skip;
  } cursor_{};
  std::deque<StartNote> notes_;
  int lastRow_ = 0;      // the last row of the stretch searched ahead
  int lastOutcome_ = 1;  // of the last start met, as StartNote::taken
  std::optional<PreviewProgress> preview_;
  // Strokes wait here until Dst is shown or the pass ends, and are then laid
  // on many threads.
  StrokeQueue queue_;
};

void OrientedEngine::queueStroke(int x, int y, int dx, int dy, const TMatch& m) {
  const int adx = std::abs(dx), ady = std::abs(dy);
  const Rect area{std::max(0, x - half_ + adx), std::max(0, y - half_ + ady), std::min(w_, x + half_ - adx),
                  std::min(h_, y + half_ - ady)};
  if (area.left >= area.right || area.top >= area.bottom) return;
  queue_.push(QueuedStroke{x - half_ + dx, y - half_ + dy, area, m.Orientation, Bgr{m.Blue, m.Green, m.Red},
                           false, Bgr{}});
}

// A pixel's two draws and its turn of the skip counter: whether a stroke
// starts there, and the stroke's threshold.
bool OrientedEngine::startsStroke(int d, RandomGenerator& rng, int& skip, std::int64_t& thr) const {
  thr = std::int64_t{rng.next(threshold_ >> 3)} + threshold_;
  if (d >= 5) skip = 0;
  if (skip > 0) --skip;
  return rng.next(density_) >= 97 - d && skip == 0;
}

// Whether a start's best match is painted, and the skip it sets.
bool OrientedEngine::paints(const TMatch& m, std::int64_t thr, int& skip) const {
  if (m.Error > thr) return false;
  if (m.Error <= thr >> 3) skip = skipLength();
  return true;
}

// Publishes the starts ahead of the cursor, up to the pending target or
// the end of the stretch's last row, with what the scan needs at each,
// once half the target is used.
void OrientedEngine::publishAhead() {
  const std::size_t target = 8 * std::size_t(omp_get_max_threads());
  // In groups, so the workers' view of the count changes less often.
  if (notes_.size() > target / 2) return;
  Cursor& c = cursor_;
  RandomGenerator rng = c.rng;  // held in a register
  int skip = c.skip;
  for (; notes_.size() < target && c.y <= lastRow_; c.x = 0, ++c.y) {
    const std::uint8_t* detail = detail_.data() + std::size_t(c.y) * w_;
    for (; c.x < w_ && notes_.size() < target; ++c.x) {
      std::int64_t thr = 0;
      if (!startsStroke(detail[c.x], rng, skip, thr)) continue;
      ahead_->publish(c.x, c.y);
      notes_.push_back(StartNote{c.x, c.y, thr, rng, skip, lastOutcome_});
      if (lastOutcome_ & 2) skip = skipLength();
      if (lastOutcome_ & 1) rng.next(1), rng.next(1);  // the stroke's offsets
    }
    if (c.x < w_) break;
  }
  c.rng = rng, c.skip = skip;
  ahead_->flush();
}

// Whether the scan after a start goes another way than the cursor went,
// which took another outcome for it. When only the skip counters differ,
// the ways meet again once both counters are 0 with no start between.
bool OrientedEngine::endsApart(const StartNote& note, RandomGenerator rng, int skip) const {
  if ((lastOutcome_ ^ note.taken) & 1) return true;
  int taken = note.taken & 2 ? skipLength() : 0;
  for (int x = note.x + 1, y = note.y; skip != taken; ++x) {
    if (x == w_) x = 0, ++y;
    if (y > lastRow_) return true;  // the next stretch starts from the scan's counter
    const int d = detail(x, y);
    rng.next(threshold_ >> 3);
    if (d >= 5) skip = 0, taken = 0;
    if (skip > 0) --skip;
    if (taken > 0) --taken;
    const bool drawn = rng.next(density_) >= 97 - d;
    if (drawn && (skip == 0) != (taken == 0)) return true;
  }
  return false;
}

// One thread starts one stroke after another as they are published; the
// others search the published starts. The cursor's draws are the scan's
// own up to the first start that ends otherwise than was taken.
bool OrientedEngine::scanRowsAhead(int y0, int y1, int& skip) {
  RandomGenerator& rng = ctx_.rng();
  cursor_ = Cursor{0, y0, rng, skip};
  lastRow_ = y1;
  notes_.clear();
  ahead_->dropPending();
  int row = y0;
  rowBegins(row);
  for (;;) {
    publishAhead();
    if (notes_.empty()) break;
    const StartNote note = notes_.front();
    notes_.pop_front();
    for (; row < note.y; rowBegins(++row)) endRow(row);
    if (ctx_.aborted()) {
      rng = note.rng;
      return false;
    }
    TMatch& best = cell(note.x, note.y);
    best = ahead_->takeNext();
    RandomGenerator after = note.rng;
    int skipAfter = note.skip;
    const bool painted = paints(best, note.thr, skipAfter);
    lastOutcome_ = (painted ? 1 : 0) | (skipAfter != 0 ? 2 : 0);
    if (painted) {
      const int n = 14 - std::min(detail(note.x, note.y), 12);
      const int dx = after.next(n) - n / 2;
      const int dy = after.next(n) - n / 2;
      queueStroke(note.x, note.y, dx, dy, best);
    }
    if (lastOutcome_ != note.taken && endsApart(note, after, skipAfter)) {
      notes_.clear();
      ahead_->dropPending();
      const bool rowEnd = note.x + 1 == w_;
      cursor_ = Cursor{rowEnd ? 0 : note.x + 1, rowEnd ? note.y + 1 : note.y, after, skipAfter};
    }
  }
  for (; row < y1; rowBegins(++row)) endRow(row);
  rng = cursor_.rng, skip = cursor_.skip;
  return true;
}

bool OrientedEngine::scanRows(int y0, int y1, int& skip) {
  RandomGenerator& shared = ctx_.rng();
  RandomGenerator rng = shared;  // held in a register
  for (int y = y0; y <= y1; ++y) {
    rowBegins(y);
    const std::uint8_t* detail = detail_.data() + std::size_t(y) * w_;
    for (int x = 0; x < w_; ++x) {
      const int d = detail[x];
      std::int64_t thr = 0;
      if (!startsStroke(d, rng, skip, thr)) continue;
      if (ctx_.aborted()) {
        shared = rng;
        return false;
      }
      TMatch& best = cell(x, y);
      search_->search(x, y, best);
      if (!paints(best, thr, skip)) continue;
      const int n = 14 - std::min(d, 12);
      const int dx = rng.next(n) - n / 2;
      const int dy = rng.next(n) - n / 2;
      queueStroke(x, y, dx, dy, best);
    }
    layQueued();
    if (y < y1) endRow(y);
  }
  shared = rng;
  return true;
}

void OrientedEngine::rowBegins(int y) {
  if (!ctx_.preview && y % 10 == 0 && code_ == kExpressiveCode) ctx_.progress(y, h_, 2 * pass_ - 1, 4);
}

void OrientedEngine::endRow(int y) {
  if (y % 15 == 0) {
    if (y % 45 == 0 && !ctx_.preview) ctx_.showPartial(dst_);
    ctx_.pump();
  }
  if (ctx_.preview && y % 10 == 0 && code_ == kExpressiveCode) showPreview(y * 150 / h_);
}

// Stretches of rows end where Dst is shown; on many threads the scan thread
// draws while the others search ahead, and the strokes are laid after.
bool OrientedEngine::scan() {
  threaded_ = WorthThreads(std::int64_t{w_} * h_) && omp_get_max_threads() > 1;
  if (threaded_) ahead_.emplace(*search_);
  int skip = 0;
  for (int y0 = 0; y0 < h_;) {
    const int y1 = std::min(h_ - 1, (y0 + kShownRows - 1) / kShownRows * kShownRows);
    search_->enterRows(y0, y1);
    bool scanned = true;
    if (threaded_) {
      ahead_->start();
      scanned = LeadWhileOthersWork(*ahead_, [&] { return scanRowsAhead(y0, y1, skip); });
    } else {
      scanned = scanRows(y0, y1, skip);
    }
    layQueued();
    if (!scanned) return false;
    endRow(y1);
    y0 = y1 + 1;
  }
  return true;
}

void OrientedEngine::queueChained(int px, int py, int q) {
  const TMatch& m = cell(px, py);
  const bool strongest = q <= 2 && detail(px, py) >= 10;
  auto pulled = [q](int c) { return std::uint8_t(std::clamp(q + c - 1, 0, 255)); };
  const int left = px - half_, top = py - half_;
  queue_.push(QueuedStroke{left, top, Rect{left, top, left + size_, top + size_}, m.Orientation,
                           Bgr{m.Blue, m.Green, m.Red}, strongest,
                           Bgr{pulled(m.Blue), pulled(m.Green), pulled(m.Red)}});
}

// The blocks' windows do not overlap and the chaining reads the errors
// only, so every block's strokes are chosen first, on many threads.
std::vector<std::vector<int>> OrientedEngine::chainedInBlocks(int columns, int rows) const {
  std::vector<std::vector<int>> taken(std::size_t(columns) * rows);
#pragma omp parallel if (threaded_)
  {
    std::vector<std::int32_t> errors(std::size_t(size_) * size_);
#pragma omp for schedule(dynamic, 16)
    for (int b = 0; b < columns * rows; ++b) {
      const int x0 = (b % columns + 1) * size_ - half_, y0 = (b / columns + 1) * size_ - half_;
      for (int i = 0; i < size_; ++i)
        for (int j = 0; j < size_; ++j)
          errors[std::size_t(i) * size_ + j] = grid_[std::size_t(y0 + j) * w_ + x0 + i].Error;
      ChainWindow(errors, count_, threshold_, taken[b]);
    }
  }
  return taken;
}

bool OrientedEngine::chain() {
  const int columns = Div(w_, size_) - 1, rows = Div(h_, size_) - 1;
  if (columns < 1 || rows < 1) return true;
  const std::vector<std::vector<int>> chained = chainedInBlocks(columns, rows);
  for (int cy = rows; cy >= 1; --cy) {
    for (int cx = columns; cx >= 1; --cx) {
      const int x0 = cx * size_ - half_, y0 = cy * size_ - half_;
      const std::vector<int>& taken = chained[std::size_t(cy - 1) * columns + cx - 1];
      for (std::size_t k = taken.size(); k-- > 0;) {
        const int px = x0 + taken[k] / size_, py = y0 + taken[k] % size_;
        if (px != 0 && py != 0) queueChained(px, py, int(k));
      }
      // Dst is shown in the preview only, which runs on one thread.
      if (!threaded_ || (cx == 1 && (cy == 1 || queue_.size() >= kQueuedStrokes))) layQueued();
      if (ctx_.preview && code_ == kExpressiveCode) {
        preview_->copy(dst_, Rect{1, 1, 199, 198});
        if (pass_ == 1) preview_->line(150 + (cy * size_ + half_) * 50 / h_);
        if (!ctx_.flags.ManualBrushMode) preview_->show(ctx_);
      }
      if (cx == 1) ctx_.pump();
      if (ctx_.aborted()) {
        layQueued();
        ctx_.progress(101, 100, 1, 1);
        return false;
      }
      if (!ctx_.preview) {
        if (code_ == kExpressiveCode) ctx_.progress(h_ - cy * size_, h_, 2 * pass_, 4);
        if (code_ == kWatercolourCode) ctx_.progress(h_ - cy * size_, h_, 3, 4);
      }
    }
  }
  return true;
}

}  // namespace

void OrientedBrushStrokes(const Raster& src, Raster& dst, int size, int count, int density, int pass,
                          RunContext& ctx) {
  if (ctx.aborted()) return;
  if (size % 2 != 0) ++size;
  if (size > kMaxSize || count > kMaxCount) raiseRange();
  EffectSettings& s = ctx.settings;
  ctx.rng().seed = static_cast<std::uint32_t>(s.param(0) + s.param(1) + s.param(2) + s.param(3) + s.param(4));
  OrientedEngine engine(src, dst, size, count, density, pass, ctx);
  engine.prepare();
  if (!engine.scan() || !engine.chain()) return;
  ctx.pump();
}

// Block windows do not overlap, so a window's cells are searched by its own
// block alone: the repeated search for the lowest error (taking a cell only
// below the best so far, then spending it) is the window sorted by error
// and scan order, cut at the first error above the threshold.
void ChainWindow(const std::vector<std::int32_t>& errors, int count, std::int32_t strokeThreshold,
                 std::vector<int>& taken) {
  const std::int64_t threshold = std::int64_t{strokeThreshold} * 100 / 250;
  std::vector<std::int64_t> order;
  for (std::size_t k = 0; k < errors.size(); ++k)
    if (errors[k] < TMatch::kNone && errors[k] <= threshold)
      order.push_back(std::int64_t{errors[k]} << 32 | k);
  const std::size_t n = std::min<std::size_t>(order.size(), std::size_t(std::max(count + 1, 0)));
  std::partial_sort(order.begin(), order.begin() + n, order.end());
  taken.clear();
  for (std::size_t k = 0; k < n; ++k) taken.push_back(int(order[k] & 0xFFFFFFFF));
}

void RotateImage(const Raster& src, Raster& dst, int angleDeg, RunContext& ctx) {
  ProgressChannel quiet;
  RunContext noProgress{ctx.preview, ctx.settings, ctx.flags,        ctx.store,        ctx.average,
                        quiet,       ctx.random,   ctx.pumpMessages, ctx.paintPartial, ctx.centerImages};
  RotateImageWithProgress(src, dst, angleDeg, noProgress);
}

}  // namespace ol
