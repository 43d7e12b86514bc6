#include "effects/paint/shaded_triangles.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "effects/paint/emergence_machine.h"
#include "effects/paint/error_change.h"
#include "effects/paint/laid_shapes.h"
#include "effects/paint/shaded_pixels.h"
#include "platform/arith.h"
#include "platform/canvas_fill.h"

namespace ol {

namespace {

// Every expression is evaluated in extended precision and stored as a
// single, as the declared types of the fill say.
using Ext = long double;

struct Edge {
  float x, r, g, b;
  float dx, dr, dg, db;
  void start(const TColourVertex& from, const TColourVertex& to, float height) {
    x = float(from.X), r = from.R, g = from.G, b = from.B;
    dx = float(Ext(to.X - from.X) / height);
    dr = float((Ext(to.R) - from.R) / height);
    dg = float((Ext(to.G) - from.G) / height);
    db = float((Ext(to.B) - from.B) / height);
  }
  // A single sum: rounding first to 64 bits cannot differ from rounding once.
  void advance() { _mm_storeu_ps(&x, _mm_add_ps(_mm_loadu_ps(&x), _mm_loadu_ps(&dx))); }
};

// Whether each of x, r, g, b of both edges is 0 or of a magnitude in
// [2^low, 2^high), low and high -8 and 19 for x and -19 and 9 for the
// channels: then it is a multiple of 2^(low - 23) below 2^high.
inline bool Moderate(const Edge& left, const Edge& right) {
  const __m128i low = _mm_setr_epi32((127 - 8) << 23, (127 - 19) << 23, (127 - 19) << 23, (127 - 19) << 23);
  const __m128i high = _mm_setr_epi32((127 + 19) << 23, (127 + 9) << 23, (127 + 9) << 23, (127 + 9) << 23);
  const __m128i magnitude = _mm_set1_epi32(0x7FFFFFFF);
  auto moderate = [&](const Edge& e) {
    const __m128i bits = _mm_and_si128(_mm_castps_si128(_mm_loadu_ps(&e.x)), magnitude);
    const __m128i inside = _mm_andnot_si128(_mm_cmplt_epi32(bits, low), _mm_cmplt_epi32(bits, high));
    return _mm_or_si128(inside, _mm_cmpeq_epi32(bits, _mm_setzero_si128()));
  };
  return _mm_movemask_epi8(_mm_and_si128(moderate(left), moderate(right))) == 0xFFFF;
}

// The span's width float(Ext(right.x) - left.x + 1) and per-pixel colour
// steps float((Ext(right channel) - left channel) / width).
inline float SpanWidth(const Edge& left, const Edge& right) {
  const float span = float(Ext(right.x) - left.x + 1);
  return span == 0 ? 0.001f : span;
}

inline SpanColour SpanSteps(const Edge& left, const Edge& right, float span) {
  return SpanColour{float((Ext(right.b) - left.b) / span), float((Ext(right.g) - left.g) / span),
                    float((Ext(right.r) - left.r) / span)};
}

// The same width and steps between moderate edges, in double precision,
// two lanes to a division (x with red, green with blue). The width's sums
// are exact in double precision too, so that their one rounding to a
// single is the same; each colour difference is exact in 52 bits, and its
// quotient by a single then lies too far from any midpoint of singles for
// a first rounding to double to move it.
inline SpanColour ModerateSpanSteps(const Edge& left, const Edge& right) {
  const __m128 l = _mm_loadu_ps(&left.x), r = _mm_loadu_ps(&right.x);
  const __m128d xr = _mm_sub_pd(_mm_cvtps_pd(r), _mm_cvtps_pd(l));
  const __m128d gb = _mm_sub_pd(_mm_cvtps_pd(_mm_movehl_ps(r, r)), _mm_cvtps_pd(_mm_movehl_ps(l, l)));
  float span = float(_mm_cvtsd_f64(xr) + 1);
  if (span == 0) span = 0.001f;
  const __m128d width = _mm_set1_pd(span);
  const __m128 qxr = _mm_cvtpd_ps(_mm_div_pd(xr, width)), qgb = _mm_cvtpd_ps(_mm_div_pd(gb, width));
  return SpanColour{_mm_cvtss_f32(_mm_shuffle_ps(qgb, qgb, 1)), _mm_cvtss_f32(qgb),
                    _mm_cvtss_f32(_mm_shuffle_ps(qxr, qxr, 1))};
}

inline float Height(int dy) { return dy == 0 ? 0.001f : float(dy); }

// Round (half to even) of a single: the processor's conversion where the
// value lies well within an int, Round's checks otherwise.
inline int RoundToInt(float v) {
  if (!(std::fabs(v) < 0x1p30f)) return static_cast<int>(Round(v));
  return _mm_cvtss_si32(_mm_set_ss(v));
}

// The spans of a triangle, at most one a row of the target.
class SpanList {
 public:
  void clear(int rows) {
    count_ = 0;
    if (spans_.size() < std::size_t(rows)) spans_.resize(std::size_t(rows));
  }
  void add(const ShadedSpan& span) { spans_[count_++] = span; }
  std::span<const ShadedSpan> filled() const { return {spans_.data(), count_}; }

 private:
  std::vector<ShadedSpan> spans_;
  std::size_t count_ = 0;
};

// One span: the running colour starts at the left edge's and advances by
// one step per pixel; columns left of 0 are skipped by advancing the colour
// |left x| steps at once.
template <class Target>
__attribute__((always_inline)) inline void AddSpan(const Edge& left, const Edge& right, int y, Target& target,
                                                   SpanList& spans) {
  const int first = left.x < 0 ? 0 : RoundToInt(left.x);
  // right.x - 1 > width - 1, which holds for the extended difference too.
  const int end = right.x > float(target.width) ? target.width - 1 : RoundToInt(right.x) - 1;
  if (first > end) return;
  const int last = target.lastTaken(y, first, end);
  if (first > last) return;
  const SpanColour step =
      Moderate(left, right) ? ModerateSpanSteps(left, right) : SpanSteps(left, right, SpanWidth(left, right));
  SpanColour start{left.b, left.g, left.r};
  if (left.x < 0) {
    const Ext skipped = fabsl(Ext(left.x));
    start = SpanColour{float(Ext(start.b) + skipped * step.b), float(Ext(start.g) + skipped * step.g),
                       float(Ext(start.r) + skipped * step.r)};
  }
  spans.add(ShadedSpan{target.span(y, first, last), last - first + 1, start, step});
}

// Rows from `from` to `to` - 1; false once a row lies below the target.
template <class Target>
bool AddRows(Edge& left, Edge& right, int from, int to, Target& target, SpanList& spans) {
  for (int y = from; y < to; ++y) {
    if (y > target.height - 1) return false;
    if (y >= 0 && target.wants(y)) AddSpan(left, right, y, target, spans);
    left.advance(), right.advance();
  }
  return true;
}

template <class Target>
void GatherSpans(const TColourTriangle& tri, Target& target, SpanList& spans) {
  TColourVertex c[3] = {tri[0], tri[1], tri[2]};
  int m = c[1].Y > c[0].Y ? 1 : 0;
  if (c[m].Y < c[2].Y) m = 2;
  if (m != 2) std::swap(c[m], c[2]);
  if (c[1].Y <= c[0].Y) std::swap(c[0], c[1]);
  const float h02 = Height(c[2].Y - c[0].Y), h01 = Height(c[1].Y - c[0].Y), h12 = Height(c[2].Y - c[1].Y);
  const bool middleOnLeft = c[1].X <= Ext(c[2].X - c[0].X) * h01 / h02 + c[0].X;
  Edge longEdge, shortEdge;
  longEdge.start(c[0], c[2], h02);
  shortEdge.start(c[0], c[1], h01);
  Edge& left = middleOnLeft ? shortEdge : longEdge;
  Edge& right = middleOnLeft ? longEdge : shortEdge;
  spans.clear(target.height);
  if (AddRows(left, right, c[0].Y, c[1].Y, target, spans)) {
    shortEdge.start(c[1], c[2], h12);
    AddRows(left, right, c[1].Y, c[2].Y, target, spans);
  }
}

template <class Target>
void Shade(const TColourTriangle& tri, Target& target) {
  thread_local SpanList spans;
  GatherSpans(tri, target, spans);
  ShadeSpans(spans.filled());
}

template <class Target>
void ShadeOrRaise(const TColourTriangle& tri, Target& target) {
  try {
    Shade(tri, target);
  } catch (const std::exception&) {
    raiseFailure("Error in triangle shading procedure");
  }
}

// A target picks the rows it wants walked, and of each span found there
// the columns it takes, from the first to lastTaken.
struct RasterTarget {
  Raster& bmp;
  int width, height;
  bool wants(int) const { return true; }
  int lastTaken(int, int, int last) const { return last; }
  Bgr* span(int y, int first, int) { return bmp.scanLine(y) + first; }
};

// The shaded pixels of a triangle on a patch, kept as runs with their
// colours so that they can be weighed before they are laid on Dst. The
// colours have room for the whole patch, so that they never move, and the
// slack that the error sums read either side.
struct PatchTarget {
  int width, height;
  bool wants(int) const { return true; }
  std::vector<PixelRun> runs;
  std::vector<Bgr> colours;
  std::size_t used = 0;
  int lastTaken(int, int, int last) const { return last; }
  void clear(int w, int h) {
    width = w, height = h, runs.clear(), used = 0;
    const std::size_t room = std::size_t(w) * h + 2 * kColourSlack;
    if (colours.size() < room) colours.resize(room);
  }
  const Bgr* first() const { return colours.data() + kColourSlack; }
  Bgr* span(int y, int first, int last) {
    runs.push_back(PixelRun{y, first, last});
    const std::size_t at = used;
    used += std::size_t(last - first + 1);
    return colours.data() + kColourSlack + at;
  }
};

// The spans up to their last pixel still open, within the rows that hold
// open pixels.
struct OpenTarget : PatchTarget {
  const OpenPixels* open;
  Rect band;
  bool wants(int y) const { return y >= band.top && y < band.bottom; }
  int lastTaken(int y, int first, int last) const { return open->lastOpen(y, first, last); }
};

// The span of one row of a triangle, unshaded.
struct RowTarget {
  int width, height;  // the row + 1: the rows below are not walked
  int first = 0;
  bool wants(int y) const { return y == height - 1; }
  int lastTaken(int, int, int last) const { return last; }
  Bgr* span(int, int from, int) {
    first = from;
    return nullptr;
  }
};

// A huge triangle kept unshaded. Its shading cannot fail when its corners
// lie in Dst with byte colours: the edges then blend the corner colours
// and each span's pixels blend its two edges' (its width, right x - left x
// + 1, is at least its pixel count), all but for roundings far below the
// margin to -1 and 256 that a truncation to a byte allows. Likewise no span
// reaches left of the leftmost corner or from the rightmost one on.
class KeptTriangle {
 public:
  static bool Keeps(const TColourTriangle& tri, const Raster& dst) {
    auto byte = [](float c) { return c >= 0 && c <= 255; };
    for (const TColourVertex& v : tri)
      if (v.X < 0 || v.X >= dst.width() || v.Y < 0 || v.Y >= dst.height() || !byte(v.R) || !byte(v.G) ||
          !byte(v.B))
        return false;
    return true;
  }

  KeptTriangle(const TColourTriangle& tri, const Raster& dst) : tri_(tri), w_(dst.width()), h_(dst.height()) {
    left_ = right_ = tri[0].X, top_ = bottom_ = tri[0].Y;
    for (const TColourVertex& v : tri)
      left_ = std::min(left_, v.X), right_ = std::max(right_, v.X), top_ = std::min(top_, v.Y),
      bottom_ = std::max(bottom_, v.Y);
  }

  bool covers(Point p, Bgr& colour) const {
    if (p.y < top_ || p.y >= bottom_ || p.x < left_ || p.x >= right_ || !nearRow(p)) return false;
    RowTarget row{w_, p.y + 1};
    thread_local SpanList spans;
    GatherSpans(tri_, row, spans);
    if (spans.filled().empty()) return false;
    const ShadedSpan& span = spans.filled()[0];
    if (p.x < row.first || p.x >= row.first + span.n) return false;
    colour = ShadedPixel(span.start, span.step, p.x - row.first);
    return true;
  }

  // Only the spans with open pixels are set up, and shaded up to the last.
  void paintOpen(Raster& dst, OpenPixels& open) const {
    thread_local OpenTarget shaded{{0, 0, {}, {}}, nullptr, {}};
    thread_local SpanList spans;
    shaded.clear(w_, h_);
    shaded.open = &open;
    shaded.band = open.band(w_);
    GatherSpans(tri_, shaded, spans);
    ShadeSpans(spans.filled());
    const Bgr* colours = shaded.first();
    for (const PixelRun& run : shaded.runs) {
      Bgr* row = dst.scanLine(run.y);
      open.take(run.y, run.x0, run.x1,
                [&](int x, int n) { std::copy_n(colours + (x - run.x0), n, row + x); });
      colours += run.x1 - run.x0 + 1;
    }
  }

 private:
  // Whether p lies less than a pixel left of the triangle's cross-section
  // at its row or inside it: a span's edges walk within far less than half
  // a pixel of the true ones, and its ends round them.
  bool nearRow(Point p) const {
    double from = p.x + 1.0, to = p.x - 1.0;
    for (int i = 0; i < 3; ++i) {
      const TColourVertex& a = tri_[i];
      const TColourVertex& b = tri_[(i + 1) % 3];
      if (p.y < std::min(a.Y, b.Y) || p.y > std::max(a.Y, b.Y)) continue;
      const double x = a.Y == b.Y ? a.X : a.X + double(p.y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
      const double other = a.Y == b.Y ? b.X : x;
      from = std::min({from, x, other}), to = std::max({to, x, other});
    }
    return p.x > from - 1 && p.x < to;
  }

  TColourTriangle tri_;
  int w_, h_;
  int left_, right_, top_, bottom_;
};

inline TColourVertex Corner(const Raster& src, int x, int y) {
  const Bgr c = src.at(x, y);
  return TColourVertex{x, y, float(c.r), float(c.g), float(c.b)};
}

class ShadedShapes final : public EmergenceShape {
 public:
  int fixedSteps() const override { return 5000; }

  void draw(RandomGenerator& rng, const Raster& src, int cx, int cy, int r) override {
    const int half = r >> 1, inset = r / 16;
    auto corner = [&](int c, int size) {
      return std::clamp(rng.next(r - inset) + inset + c - half, 0, size - 1);
    };
    const int x1 = corner(cx, src.width()), x2 = corner(cx, src.width());
    const int y1 = corner(cy, src.height()), y2 = corner(cy, src.height());
    tri_ = {Corner(src, cx, cy), Corner(src, x1, y1), Corner(src, x2, y2)};
  }

  // A triangle that might fail is shaded at once, on Dst with the kept
  // ones laid, so that it fails as it would have.
  void paint(Raster& dst) override {
    if (KeepsHugeShapes(dst) && KeptTriangle::Keeps(tri_, dst)) {
      kept_.keep(KeptTriangle(tri_, dst));
      return;
    }
    layKept(dst);
    RasterTarget target{dst, dst.width(), dst.height()};
    ShadeOrRaise(tri_, target);
  }
  bool keptPixel(int x, int y, Bgr& colour) const override { return kept_.covers(x, y, colour); }
  // Spans leave out their right ends and the bottom row, so no triangle
  // reaches the last column or row.
  void layKept(Raster& dst) override { kept_.paint(dst, Rect{0, 0, dst.width() - 1, dst.height() - 1}); }

  // Outside the triangle the patch equals Dst, so only the triangle's
  // pixels change the difference between the two errors.
  bool paintIfCloser(const Raster& src, Raster& dst, Rect patch, Rect box, int p1) override {
    TColourTriangle local = tri_;
    for (TColourVertex& v : local) v.X -= patch.left, v.Y -= patch.top;
    shaded_.clear(patch.width(), patch.height());
    ShadeOrRaise(local, shaded_);
    const std::int64_t change =
        ErrorChange(src, dst, shaded_.runs, Point{patch.left, patch.top}, box, shaded_.first());
    if (change >= -static_cast<std::int64_t>(p1 / 8) * patch.width()) return false;
    const Bgr* colours = shaded_.first();
    for (const PixelRun& run : shaded_.runs) {
      const int y = run.y + patch.top, x0 = run.x0 + patch.left;
      const int n = std::min(run.x1 + patch.left, dst.width() - 1) - x0 + 1;
      if (y < dst.height() && n > 0) std::copy(colours, colours + n, dst.scanLine(y) + x0);
      colours += run.x1 - run.x0 + 1;
    }
    return true;
  }

 private:
  TColourTriangle tri_{};
  PatchTarget shaded_{0, 0, {}, {}};
  LaidShapes<KeptTriangle> kept_;
};

}  // namespace

void ShadeTriangle(Raster& bmp, const TColourTriangle& tri) {
  RasterTarget target{bmp, bmp.width(), bmp.height()};
  ShadeOrRaise(tri, target);
}

void ShadedTriangles(Raster& src, Raster& dst, RunContext& ctx) {
  ShadedShapes triangles;
  RunEmergence(src, dst, triangles, ctx);
}

}  // namespace ol
