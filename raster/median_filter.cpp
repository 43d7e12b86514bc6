#include "raster/median_filter.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "raster/parallel_rows.h"
#include "raster/rank_histogram.h"

namespace ol {
namespace {

// Window rows filtered between two pumps, at the least.
constexpr int kBandRows = 64;

// Where the windows of the padded source fall. Window row r (top-left
// corner (c, r) in the padded source) gives Dst pixel (c - a, r - a).
struct Geometry {
  Geometry(const Raster& src, const Raster& dst, int size)
      : n(std::clamp(size, 2, 11)),
        reach(n / 2),
        a(n - reach),
        srcW(src.width()),
        srcH(src.height()),
        dstW(dst.width()),
        dstH(dst.height()),
        paddedW(srcW + 2 * n),
        windowRows(srcH + n),
        outW(std::min(dstW, srcW + reach)),
        outH(std::min(dstH, srcH + reach)),
        rank((n * n - 1) / 2 - 1) {}
  int n, reach, a;
  int srcW, srcH, dstW, dstH;
  int paddedW, windowRows;
  int outW, outH;  // Dst pixels that get a median
  int rank;        // 0-based rank of the selected value

  // The padded source is read up to column paddedW - 2, and the padded
  // result is written up to column srcW + n - 1 + reach, which must lie
  // within Dst's padded width.
  void checkColumns() const {
    if (paddedW - 2 >= kRowPixels || srcW + reach > dstW + n) raiseRange();
  }
  // Window rows whose result row lies within Dst's padded height.
  int rowsThatFit() const { return std::clamp(dstH + 2 * n - reach, 0, windowRows); }
};

// Rows of the padded source, built on demand into a ring of n buffers. The
// picture sits at column and row n; the first n columns and rows repeat the
// picture's first n, the last n are white.
class PaddedRows {
 public:
  PaddedRows(const Raster& src, const Geometry& g)
      : src_(src), n_(g.n), width_(g.paddedW), buffers_(std::size_t(n_) * width_), tags_(n_, -1) {}

  const std::uint8_t* row(int y) {
    const int slot = y % n_;
    Bgr* buffer = buffers_.data() + std::size_t(slot) * width_;
    if (tags_[slot] != y) fill(buffer, y), tags_[slot] = y;
    return reinterpret_cast<const std::uint8_t*>(buffer);
  }

 private:
  void fill(Bgr* buffer, int y) const {
    const int sy = y < n_ ? y : y - n_;
    if (sy >= src_.height()) {
      std::fill(buffer, buffer + width_, kWhite);
      return;
    }
    const Bgr* s = src_.scanLine(sy);
    const int w = src_.width(), lead = std::min(n_, w);
    std::copy(s, s + lead, buffer);
    std::fill(buffer + lead, buffer + n_, kWhite);
    std::copy(s, s + w, buffer + n_);
    std::fill(buffer + n_ + w, buffer + width_, kWhite);
  }

  const Raster& src_;
  int n_, width_;
  std::vector<Bgr> buffers_;
  std::vector<int> tags_;
};

using Byte = std::uint8_t;

inline Byte Med3(Byte x, Byte y, Byte z) { return std::max(std::min(x, y), std::min(std::max(x, y), z)); }

// 3 x 3 windows, 4th smallest of 9: with each column sorted into lo <= mid
// <= hi, it is the median of the five candidates L1, L2 (the middle and
// largest lo), M0, M1 (the smallest and middle mid) and H0 (the smallest
// hi), which is Med3(L2, max(L1, M0), min(M1, H0)).
class Rank4Network {
 public:
  explicit Rank4Network(const Geometry& g) : lo_(std::size_t(g.paddedW) * 3), mid_(lo_.size()), hi_(lo_.size()) {}

  void row(const std::array<const Byte*, 3>& rows, const Geometry& g, Byte* out) {
    const std::size_t first = std::size_t(g.a) * 3, bytes = std::size_t(g.outW) * 3;
    sortColumns(rows, first, first + bytes + 6);
    const Byte *lo = lo_.data() + first, *mid = mid_.data() + first, *hi = hi_.data() + first;
#pragma omp simd
    for (std::size_t j = 0; j < bytes; ++j) {
      const Byte l2 = std::max(std::max(lo[j], lo[j + 3]), lo[j + 6]);
      const Byte l1 = Med3(lo[j], lo[j + 3], lo[j + 6]);
      const Byte m0 = std::min(std::min(mid[j], mid[j + 3]), mid[j + 6]);
      const Byte m1 = Med3(mid[j], mid[j + 3], mid[j + 6]);
      const Byte h0 = std::min(std::min(hi[j], hi[j + 3]), hi[j + 6]);
      out[j] = Med3(l2, std::max(l1, m0), std::min(m1, h0));
    }
  }

 private:
  void sortColumns(const std::array<const Byte*, 3>& rows, std::size_t from, std::size_t to) {
    const Byte *p = rows[0], *q = rows[1], *s = rows[2];
    Byte *lo = lo_.data(), *mid = mid_.data(), *hi = hi_.data();
#pragma omp simd
    for (std::size_t i = from; i < to; ++i) {
      lo[i] = std::min(std::min(p[i], q[i]), s[i]);
      mid[i] = Med3(p[i], q[i], s[i]);
      hi[i] = std::max(std::max(p[i], q[i]), s[i]);
    }
  }

  std::vector<Byte> lo_, mid_, hi_;
};

// Any window size: one histogram per channel slides along the row.
class SlidingRank {
 public:
  template <class Rows>
  void row(const Rows& rows, const Geometry& g, Byte* out) {
    for (auto& h : hist_) h.clear();
    for (int u = 0; u < g.n; ++u) addColumn(rows, g, (g.a + u) * 3, +1);
    for (int x = 0; x < g.outW; ++x) {
      for (int ch = 0; ch < 3; ++ch) out[x * 3 + ch] = Byte(hist_[ch].select(g.rank));
      if (x + 1 < g.outW) {
        addColumn(rows, g, (x + g.a) * 3, -1);
        addColumn(rows, g, (x + g.a + g.n) * 3, +1);
      }
    }
  }

 private:
  template <class Rows>
  void addColumn(const Rows& rows, const Geometry& g, int offset, int sign) {
    for (int v = 0; v < g.n; ++v) {
      const Byte* p = rows[v] + offset;
      for (int ch = 0; ch < 3; ++ch) sign > 0 ? hist_[ch].add(p[ch]) : hist_[ch].remove(p[ch]);
    }
  }

  std::array<RankHistogram, 3> hist_;
};

// One thread's working state, kept across bands.
struct Worker {
  Worker(const Raster& src, const Geometry& g) : padded(src, g), network(g) {}
  PaddedRows padded;
  Rank4Network network;
  SlidingRank sliding;
  std::array<const Byte*, 11> rows{};
};

void FilterRow(Worker& w, const Geometry& g, int r, Bgr* out) {
  for (int v = 0; v < g.n; ++v) w.rows[v] = w.padded.row(r + v);
  Byte* bytes = reinterpret_cast<Byte*>(out);
  if (g.n == 3)
    w.network.row({w.rows[0], w.rows[1], w.rows[2]}, g, bytes);
  else
    w.sliding.row(w.rows, g, bytes);
  std::fill(out + g.outW, out + g.dstW, kWhite);
}

// Hands out runs of window rows to the threads until they are done or
// stopped.
class RowQueue {
 public:
  explicit RowQueue(int rows) : rows_(rows) {}
  bool next(int& first, int& last) {
    if (stopped_.load(std::memory_order_relaxed)) return false;
    first = next_.fetch_add(kRunRows, std::memory_order_relaxed);
    last = std::min(first + kRunRows, rows_);
    return first < rows_;
  }
  void stop() { stopped_.store(true, std::memory_order_relaxed); }

 private:
  static constexpr int kRunRows = 8;  // a run reuses its padded rows
  const int rows_;
  std::atomic<int> next_{0};
  std::atomic<bool> stopped_{false};
};

// Progress, pump and abort poll at window row r; true when aborted.
using Report = std::function<bool(int r)>;

// Window rows [0, end) into the result; rows outside Dst are margins. The
// calling thread, thread 0 of the team, reports at most every kBandRows
// rows between its own runs. Returns true when a report saw the abort flag.
bool FilterRows(const Raster& src, const Geometry& g, Raster& result, int end, const Report& report) {
  const int threads = WorthThreads(std::int64_t{src.width()} * src.height()) ? omp_get_max_threads() : 1;
  std::vector<Worker> workers;
  workers.reserve(threads);
  for (int t = 0; t < threads; ++t) workers.emplace_back(src, g);
  RowQueue queue(end);
  bool aborted = false;
  std::exception_ptr error;
#pragma omp parallel num_threads(threads)
  {
    Worker& worker = workers[omp_get_thread_num()];
    const bool caller = omp_get_thread_num() == 0;
    for (int first, last, reportAt = kBandRows; queue.next(first, last);) {
      if (caller && first >= reportAt) {
        reportAt = first + kBandRows;
        try {
          aborted = report(first);
        } catch (...) {
          error = std::current_exception();
        }
        if (aborted || error) queue.stop();
      }
      for (int r = std::max(first, g.a); r < std::min(last, g.outH + g.a); ++r)
        FilterRow(worker, g, r, result.scanLine(r - g.a));
    }
  }
  if (error) std::rethrow_exception(error);
  return aborted;
}

// The result is built aside, so that an abort leaves Dst as it was, in the
// buffer of the previous call's Dst when the size is the same: a fresh
// picture-sized buffer costs more in page faults than the filter itself.
// A filter run from inside another's pump finds the slot empty.
class ResultBuffer {
 public:
  ResultBuffer(int width, int height) : raster_(std::exchange(Slot(), Raster())) {
    if (raster_.width() != width || raster_.height() != height) raster_ = Raster(width, height);
  }
  ~ResultBuffer() { Slot() = std::move(raster_); }
  Raster& raster() { return raster_; }

 private:
  static Raster& Slot() {
    thread_local Raster spare;
    return spare;
  }
  Raster raster_;
};

}  // namespace

void MedianFilter(RunContext& ctx, const Raster& src, Raster& dst, int size, int pass, int passes) {
  const Geometry g(src, dst, size);
  const int total = src.height() - g.n - 1;
  const Report report = [&](int r) {
    ctx.progress(r, total, pass, passes);
    if (!ctx.preview) ctx.pump();
    return ctx.aborted();
  };
  if (report(0)) return;
  g.checkColumns();
  const int rowsThatFit = g.rowsThatFit();
  ResultBuffer result(g.dstW, g.dstH);
  if (FilterRows(src, g, result.raster(), rowsThatFit, report)) return;
  if (rowsThatFit < g.windowRows) {
    if (report(rowsThatFit)) return;
    raiseRange();
  }
  // The last window row's report, which also ends the display on the last pass.
  if (report(g.windowRows - 1)) return;
  for (int y = g.outH; y < g.dstH; ++y) std::fill(result.raster().scanLine(y), result.raster().scanLine(y) + g.dstW, kWhite);
  std::swap(dst, result.raster());
}

int Median256(std::span<const std::uint16_t> values, int high, int start) {
  if (high >= int(values.size()) || start < 0 || start > 255) raiseRange();
  std::array<std::uint32_t, 256> counts{};
  for (int i = 0; i <= high; ++i) {
    if (values[i] > 255) raiseRange();
    ++counts[values[i]];
  }
  const std::int64_t rank = high / 2;
  std::int64_t seen = 0;
  for (int v = start; v < 256; ++v)
    if ((seen += counts[v]) >= rank) return v;
  return 255;
}

}  // namespace ol
