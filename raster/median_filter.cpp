#include "raster/median_filter.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "raster/median_padding.h"
#include "raster/rank4_network.h"
#include "raster/rank_histogram.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

// Window rows filtered between two pumps.
constexpr int kBandRows = 64;
// Rows a thread takes at a time: a run reuses its padded rows.
constexpr int kRunRows = 8;

using Byte = std::uint8_t;
const Byte* Bytes(const Bgr* p) { return reinterpret_cast<const Byte*>(p); }

// 3 x 3 windows read the picture rows in place; only the first and the last
// columns see the margins, through a padded strip of three pixels.
class NetworkRows {
 public:
  NetworkRows(const Raster& src, const MedianGeometry& g) : src_(src), g_(g), white_(g.srcW, kWhite) {}

  void row(int r, Bgr* out) {
    const Bgr* rows[3];
    for (int v = 0; v < 3; ++v) rows[v] = g_.pictureRow(src_, r + v);
    const int inner = std::min(g_.outW, g_.srcW - 1);  // columns 1..inner-1 read no margin
    if (inner > 1)  // output column x reads picture columns x - 1 .. x + 1
      Rank4Row(Bytes(line(rows[0])), Bytes(line(rows[1])), Bytes(line(rows[2])), reinterpret_cast<Byte*>(out + 1),
               std::size_t(inner - 1) * 3);
    if (g_.outW > 0) edge(rows, 0, out);
    for (int x = std::max(inner, 1); x < g_.outW; ++x) edge(rows, x, out);
  }

 private:
  const Bgr* line(const Bgr* row) const { return row ? row : white_.data(); }

  void edge(const Bgr* const (&rows)[3], int x, Bgr* out) const {
    Bgr strip[3][3];
    for (int v = 0; v < 3; ++v)
      for (int u = 0; u < 3; ++u) strip[v][u] = g_.paddedPixel(rows[v], x + g_.a + u);
    Rank4Row(Bytes(strip[0]), Bytes(strip[1]), Bytes(strip[2]), reinterpret_cast<Byte*>(out + x), 3);
  }

  const Raster& src_;
  const MedianGeometry& g_;
  std::vector<Bgr> white_;
};

// Any window size: one histogram per channel slides along the padded rows.
class SlidingRows {
 public:
  SlidingRows(const Raster& src, const MedianGeometry& g) : padded_(src, g), g_(g) {}

  void row(int r, Bgr* out) {
    for (int v = 0; v < g_.n; ++v) rows_[v] = padded_.row(r + v);
    for (auto& h : hist_) h.clear();
    for (int u = 0; u < g_.n; ++u) add(g_.a + u);
    for (int x = 0; x < g_.outW; ++x) {
      out[x] = Bgr{select(0), select(1), select(2)};
      if (x + 1 < g_.outW) remove(x + g_.a), add(x + g_.a + g_.n);
    }
  }

 private:
  Byte select(int ch) { return Byte(hist_[ch].select(g_.rank)); }

  void add(int column) {
    for (int v = 0; v < g_.n; ++v) {
      const Bgr p = rows_[v][column];
      hist_[0].add(p.b), hist_[1].add(p.g), hist_[2].add(p.r);
    }
  }
  void remove(int column) {
    for (int v = 0; v < g_.n; ++v) {
      const Bgr p = rows_[v][column];
      hist_[0].remove(p.b), hist_[1].remove(p.g), hist_[2].remove(p.r);
    }
  }

  PaddedRows padded_;
  const MedianGeometry& g_;
  std::array<const Bgr*, 11> rows_{};
  std::array<RankHistogram, 3> hist_;
};

// One thread's working state, kept across its runs of rows.
struct Worker {
  Worker(const Raster& src, const MedianGeometry& g)
      : network(src, g), sliding(src, g), n(g.n), dstW(g.dstW), outW(g.outW) {}
  void row(int r, Bgr* out) {
    n == 3 ? network.row(r, out) : sliding.row(r, out);
    std::fill(out + outW, out + dstW, kWhite);
  }
  NetworkRows network;
  SlidingRows sliding;
  int n, dstW, outW;
};

// Progress, pump and abort poll at window row r; true when aborted.
using Report = std::function<bool(int r)>;

// Window rows [0, end) into the result; rows outside Dst are margins. The
// rows run in bands of kBandRows, each band in parallel; the report comes
// between two bands, when no other thread touches the rasters. Returns true
// when a report saw the abort flag.
bool FilterRows(const Raster& src, const MedianGeometry& g, Raster& result, int end, const Report& report) {
  const int threads = WorthThreads(std::int64_t{src.width()} * src.height()) ? omp_get_max_threads() : 1;
  std::vector<Worker> workers;
  workers.reserve(threads);
  for (int t = 0; t < threads; ++t) workers.emplace_back(src, g);
  const int first = g.a, last = std::min(end, g.outH + g.a);  // the window rows that give Dst rows
  for (int band = 0; band < end; band += kBandRows) {
    if (band > 0 && report(band)) return true;
    const int from = std::max(band, first), to = std::min(band + kBandRows, last);
#pragma omp parallel for num_threads(threads) schedule(dynamic, kRunRows)
    for (int r = from; r < to; ++r) workers[omp_get_thread_num()].row(r, result.scanLine(r - g.a));
  }
  return false;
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

void MedianFilter(const Raster& src, Raster& dst, int size, int pass, int passes, RunContext& ctx) {
  const MedianGeometry g(src, dst, size);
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
  Raster& filtered = result.raster();
  for (int y = g.outH; y < g.dstH; ++y) std::fill(filtered.scanLine(y), filtered.scanLine(y) + g.dstW, kWhite);
  std::swap(dst, filtered);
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
