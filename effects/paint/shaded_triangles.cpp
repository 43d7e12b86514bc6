#include "effects/paint/shaded_triangles.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "effects/paint/emergence_machine.h"
#include "effects/paint/error_change.h"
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
  void advance() {
    x = float(Ext(x) + dx), r = float(Ext(r) + dr), g = float(Ext(g) + dg), b = float(Ext(b) + db);
  }
};

inline float Height(int dy) { return dy == 0 ? 0.001f : float(dy); }

// Round (half to even) of a single: the processor's conversion where the
// value lies well within an int, Round's checks otherwise.
inline int RoundToInt(float v) {
  if (!(std::fabs(v) < 0x1p30f)) return static_cast<int>(Round(v));
  return _mm_cvtss_si32(_mm_set_ss(v));
}

// One span: the running colour starts at the left edge's and advances by
// one step per pixel; columns left of 0 are skipped by advancing the colour
// |left x| steps at once.
template <class Target>
void AddSpan(const Edge& left, const Edge& right, int y, Target& target, std::vector<ShadedSpan>& spans) {
  float span = float(Ext(right.x) - left.x + 1);
  if (span == 0) span = 0.001f;
  const float sr = float((Ext(right.r) - left.r) / span), sg = float((Ext(right.g) - left.g) / span),
              sb = float((Ext(right.b) - left.b) / span);
  float r = left.r, g = left.g, b = left.b;
  int first;
  if (left.x < 0) {
    first = 0;
    const Ext skipped = fabsl(Ext(left.x));
    r = float(Ext(r) + skipped * sr), g = float(Ext(g) + skipped * sg), b = float(Ext(b) + skipped * sb);
  } else {
    first = RoundToInt(left.x);
  }
  const int last = Ext(right.x) - 1 > target.width - 1 ? target.width - 1 : RoundToInt(right.x) - 1;
  if (first <= last)
    spans.push_back(
        ShadedSpan{target.span(y, first, last), last - first + 1, SpanColour{b, g, r}, SpanColour{sb, sg, sr}});
}

// Rows from `from` to `to` - 1; false once a row lies below the target.
template <class Target>
bool AddRows(Edge& left, Edge& right, int from, int to, Target& target, std::vector<ShadedSpan>& spans) {
  for (int y = from; y < to; ++y) {
    if (y > target.height - 1) return false;
    if (y >= 0) AddSpan(left, right, y, target, spans);
    left.advance(), right.advance();
  }
  return true;
}

template <class Target>
void Shade(const TColourTriangle& tri, Target& target) {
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
  thread_local std::vector<ShadedSpan> spans;
  spans.clear();
  if (AddRows(left, right, c[0].Y, c[1].Y, target, spans)) {
    shortEdge.start(c[1], c[2], h12);
    AddRows(left, right, c[1].Y, c[2].Y, target, spans);
  }
  ShadeSpans(spans);
}

template <class Target>
void ShadeOrRaise(const TColourTriangle& tri, Target& target) {
  try {
    Shade(tri, target);
  } catch (const std::exception&) {
    raiseFailure("Error in triangle shading procedure");
  }
}

struct RasterTarget {
  Raster& bmp;
  int width, height;
  Bgr* span(int y, int first, int) { return bmp.scanLine(y) + first; }
};

// The shaded pixels of a triangle on a patch, kept as runs with their
// colours so that they can be weighed before they are laid on Dst. The
// colours have room for the whole patch, so that they never move.
struct PatchTarget {
  int width, height;
  std::vector<PixelRun> runs;
  std::vector<Bgr> colours;
  std::size_t used = 0;
  void clear(int w, int h) {
    width = w, height = h, runs.clear(), used = 0;
    if (colours.size() < std::size_t(w) * h) colours.resize(std::size_t(w) * h);
  }
  Bgr* span(int y, int first, int last) {
    runs.push_back(PixelRun{y, first, last});
    const std::size_t at = used;
    used += std::size_t(last - first + 1);
    return colours.data() + at;
  }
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

  void paint(Raster& dst) override {
    RasterTarget target{dst, dst.width(), dst.height()};
    ShadeOrRaise(tri_, target);
  }

  // Outside the triangle the patch equals Dst, so only the triangle's
  // pixels change the difference between the two errors.
  bool paintIfCloser(const Raster& src, Raster& dst, Rect patch, Rect box, int p1) override {
    TColourTriangle local = tri_;
    for (TColourVertex& v : local) v.X -= patch.left, v.Y -= patch.top;
    shaded_.clear(patch.width(), patch.height());
    ShadeOrRaise(local, shaded_);
    std::int64_t change = 0;
    const Bgr* colours = shaded_.colours.data();
    for (const PixelRun& run : shaded_.runs) {
      const int y = run.y + patch.top, x0 = run.x0 + patch.left;
      const int n = std::min(run.x1 + patch.left, box.right - 1) - x0 + 1;
      if (y < box.bottom && n > 0)
        change += ErrorChange(PixelBytes(src.scanLine(y) + x0), PixelBytes(dst.scanLine(y) + x0),
                              PixelBytes(colours), 3 * std::size_t(n));
      colours += run.x1 - run.x0 + 1;
    }
    if (change >= -static_cast<std::int64_t>(p1 / 8) * patch.width()) return false;
    colours = shaded_.colours.data();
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
