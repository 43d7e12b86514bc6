// Nine pen hatchings of 100 x 200, three per row, tile 0 the darkest. The
// lightest is sparse broken lines in one direction on clean paper; each
// darker tile keeps the lines of the lighter ones and adds a pass between
// them or, from the middle tone on, across them in a new direction, with a
// heavier pen. Every line is pure ink whose width follows the pressure.
// Lines follow families that close on themselves in the tile, so the
// hatching repeats every 100 pixels across and 200 down.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "resources/generate/generators.h"
#include "resources/generate/pen_line.h"

namespace ol::gen {

namespace {

constexpr int kW = 100, kH = 200;
constexpr double kPaper = 252, kInk = 14;

// One pass of the pen over the tile: lines of one direction, drawn between
// those of an earlier pass when `shift` is a half.
struct Pass {
  double degrees;               // of the lines, counter-clockwise from the x axis
  double spacing;               // between neighbouring lines, pixels
  double shift;                 // of the lines across, as a share of the spacing
  double weight;                // the pen's width, as a share
  double minLength, maxLength;  // of one stroke
  double minGap, maxGap;        // between strokes on a line; below 0 they overlap
};

// Pass k is first drawn in tile k and stays in every darker tile, so tiles
// that readers mix along a soft change of tone share their lines.
constexpr std::array<Pass, 9> kPasses{{
    {4, 10, 0.5, 0.7, 60, 110, -8, -2},
    {4, 10, 0, 0.7, 60, 110, -7, -1},
    {84, 11, 0.5, 0.75, 55, 100, -6, -1},
    {84, 11, 0, 0.75, 55, 100, -5, 0},
    {-48, 12, 0.5, 0.8, 50, 100, -4, 0},
    {-48, 12, 0, 0.8, 50, 95, -3, 1},
    {38, 12, 0.25, 0.85, 45, 85, 3, 9},
    {38, 12, 0.5, 1, 40, 85, 3, 10},
    {38, 12, 0, 1, 45, 90, 2, 7},
}};

// The family of lines p x / 100 + q y / 200 = n nearest to a direction: it
// closes on itself in the tile, as gcd(p, q) loops of equal length.
struct LineFamily {
  double nx, ny;  // unit normal
  double spacing;
  int loops;
  double loopLength;
};

LineFamily NearestFamily(const Pass& pass) {
  double a = pass.degrees * M_PI / 180;
  int p = int(std::lround(kW * std::sin(a) / pass.spacing));
  int q = int(std::lround(kH * std::cos(a) / pass.spacing));
  double gx = p / double(kW), gy = q / double(kH), g = std::hypot(gx, gy);
  int loops = std::gcd(std::abs(p), std::abs(q));
  return {gx / g, gy / g, 1 / g, loops, std::hypot(kW * q, kH * p) / loops};
}

// Mean ink over the 9 x 9 pixels around (x, y), wrapping.
double InkAround(const Field& laid, double x, double y) {
  double sum = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) sum += laid.wrapped(int(std::floor(x)) + dx, int(std::floor(y)) + dy);
  return sum / 81;
}

// Walks each loop of the family, breaking it into strokes. Of a few lengths
// tried, a stroke takes the one whose break falls where `laid` (the lines
// drawn so far) holds the most ink, so that breaks do not gather into
// holes; each stroke is then added to `laid`.
std::vector<PenLine> Strokes(const Pass& pass, Field& laid, PictureRandom& rng) {
  std::vector<PenLine> lines;
  LineFamily f = NearestFamily(pass);
  double tx = -f.ny, ty = f.nx;  // along the lines
  for (int loop = 0; loop < f.loops; ++loop) {
    double s = rng.range(0, f.loopLength), end = s + f.loopLength;
    while (s < end - pass.minLength / 2) {
      double offset = (loop + pass.shift + std::clamp(rng.gauss() * 0.06, -0.2, 0.2)) * f.spacing;
      double gap = rng.range(pass.minGap, pass.maxGap), length = 0, most = -1;
      for (int tries = 0; tries < 3; ++tries) {
        double l = std::min(rng.range(pass.minLength, pass.maxLength), end - s - std::max(0.0, pass.minGap));
        double at = s + l + gap / 2, ink = InkAround(laid, tx * at + f.nx * offset, ty * at + f.ny * offset);
        if (ink > most) most = ink, length = l;
      }
      double tilt = rng.gauss() * 0.012, dx = tx - tilt * ty, dy = ty + tilt * tx, n = std::hypot(dx, dy);
      lines.push_back({tx * s + f.nx * offset, ty * s + f.ny * offset, dx / n, dy / n, length,
                       rng.gauss() * 0.5, pass.weight * rng.range(0.92, 1.08), rng.range(0.15, 0.35),
                       rng.range(0, 2 * M_PI)});
      InkPenLine(laid, lines.back(), 2);
      s += length + gap;
    }
  }
  return lines;
}

Field Inked(const std::vector<PenLine>& lines, double width) {
  Field cover(kW, kH);
  for (const PenLine& line : lines) InkPenLine(cover, line, width);
  for (float& c : cover.v) c = float(kPaper - (kPaper - kInk) * c);
  return cover;
}

// The pen presses harder for the darker tiles: one width for all the lines
// of a tile, found for its mean grey.
Raster HatchTile(int k, const std::vector<PenLine>& lines) {
  double target = 30 + 23.0 * k, lo = 0.2, hi = 14;
  for (int i = 0; i < 26; ++i) {
    double width = (lo + hi) / 2;
    (Inked(lines, width).mean() > target ? lo : hi) = width;
  }
  return GreyRaster(Inked(lines, (lo + hi) / 2));
}

}  // namespace

Raster MakeHatchTiles() {
  Raster atlas(3 * kW, 3 * kH);
  PictureRandom rng(0x4A7C4);
  std::vector<PenLine> lines;
  Field laid(kW, kH);
  for (int k = 8; k >= 0; --k) {
    std::vector<PenLine> pass = Strokes(kPasses[k], laid, rng);
    lines.insert(lines.end(), pass.begin(), pass.end());
    PutCell(atlas, HatchTile(k, lines), k % 3, k / 3);
  }
  return atlas;
}

}  // namespace ol::gen
