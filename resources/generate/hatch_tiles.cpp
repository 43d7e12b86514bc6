// Nine pen hatchings of 100 x 200, three per row, tile 0 the darkest. The
// lightest is sparse broken lines in one direction on clean paper; the
// half-tones keep that one direction, with lines between and a heavier pen;
// from the deeper tones on, each darker tile adds a pass across the others.
// Every line is pure ink whose width follows the pressure; strokes stray a
// little from their line, waver, overlap or leave a gap where they meet, as
// a hand's do. Lines follow families that close on themselves in the tile,
// so the hatching repeats every 100 pixels across and 200 down.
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
  int tile;                     // the lightest tile that holds it
  double degrees;               // of the lines, counter-clockwise from the x axis
  double spacing;               // between neighbouring lines, pixels
  double shift;                 // of the lines across, as a share of the spacing
  double weight;                // the pen's width, as a share
  double minLength, maxLength;  // of one stroke
  double minGap, maxGap;        // between strokes on a line; below 0 they overlap
};

// Pass by pass from the lightest tile: each stays in every darker tile, so
// tiles that readers mix along a soft change of tone share their lines. The
// lights are few broken lines of a light pen with much paper between; the
// half-tones are those lines and as many between them, pressed harder from
// tile to tile; the shadows cross them, and the darkest tiles add passes of
// a finer pen across all the others, so that they stay a dense mesh of
// lines rather than a flat black.
constexpr std::array<Pass, 9> kPasses{{
    {8, 38, 9, 0, 0.8, 30, 80, 2, 12},
    {7, 38, 9, 0.5, 0.8, 30, 75, -3, 9},
    {4, -48, 11, 0.5, 0.85, 35, 80, -5, 8},
    {3, -48, 11, 0, 0.85, 35, 80, -5, 7},
    {2, 4, 12, 0.5, 0.85, 40, 80, -4, 7},
    {1, 38, 9, 0.25, 0.7, 40, 85, -4, 5},
    {1, 4, 12, 0, 0.7, 40, 85, -4, 5},
    {0, -48, 11, 0.25, 0.6, 40, 85, -4, 4},
    {0, 38, 9, 0.75, 0.6, 40, 85, -4, 4},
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
      double offset = (loop + pass.shift + std::clamp(rng.gauss() * 0.08, -0.25, 0.25)) * f.spacing;
      double gap = rng.range(pass.minGap, pass.maxGap), length = 0, most = -1;
      for (int tries = 0; tries < 3; ++tries) {
        double l = std::min(rng.range(pass.minLength, pass.maxLength), end - s - std::max(0.0, pass.minGap));
        double at = s + l + gap / 2, ink = InkAround(laid, tx * at + f.nx * offset, ty * at + f.ny * offset);
        if (ink > most) most = ink, length = l;
      }
      // A stroke turns about its middle, so that its ends stray least.
      double tilt = rng.gauss() * 0.03, dx = tx - tilt * ty, dy = ty + tilt * tx, n = std::hypot(dx, dy);
      double mx = tx * (s + length / 2) + f.nx * offset, my = ty * (s + length / 2) + f.ny * offset;
      lines.push_back({mx - dx / n * length / 2, my - dy / n * length / 2, dx / n, dy / n, length,
                       rng.gauss() * 1.0, pass.weight * rng.range(0.8, 1.2), rng.range(0.15, 0.4),
                       rng.range(0, 2 * M_PI), rng.range(0.15, 0.6)});
      InkPenLine(laid, lines.back(), 2);
      s += length + gap;
    }
  }
  return lines;
}

// The lines drawn so far, each with the least width a lighter tile gave it:
// a darker tile never draws a line thinner, so it keeps the lighter's ink.
struct Drawing {
  std::vector<PenLine> lines;
  std::vector<double> least;
};

Field Grey(const Drawing& d, const std::vector<double>& share, double width) {
  Field cover(kW, kH);
  for (std::size_t i = 0; i < d.lines.size(); ++i)
    InkPenLine(cover, d.lines[i], std::max(d.least[i], width * share[i]));
  for (float& c : cover.v) c = float(kPaper - (kPaper - kInk) * c);
  return cover;
}

double WidthForMean(const Drawing& d, const std::vector<double>& share, double target) {
  double lo = 0.2, hi = 14;
  for (int i = 0; i < 26; ++i) {
    double width = (lo + hi) / 2;
    (Grey(d, share, width).mean() > target ? lo : hi) = width;
  }
  return (lo + hi) / 2;
}

// Where lines happen to crowd or leave a hole, the tile would show a dark
// or light blot at every repeat: lines in crowded places are drawn thinner
// and those in open places heavier.
std::vector<double> EvenedShares(const Drawing& d, double target) {
  std::vector<double> evened(d.lines.size(), 1.0);
  Field local = Grey(d, evened, WidthForMean(d, evened, target));
  Blur(local, 5);
  double mean = kPaper - local.mean();
  for (std::size_t i = 0; i < d.lines.size(); ++i) {
    const PenLine& l = d.lines[i];
    double ink = kPaper - local.sample(l.x + l.dx * l.length / 2, l.y + l.dy * l.length / 2);
    evened[i] = std::clamp(mean / std::max(ink, 1.0), 0.6, 1.6);
  }
  return evened;
}

// The pen presses harder for the darker tiles: the width of the lines is
// found for the tile's mean grey.
Raster HatchTile(int k, Drawing& d) {
  double target = 30 + 23.0 * k;
  std::vector<double> share = EvenedShares(d, target);
  double width = WidthForMean(d, share, target);
  for (std::size_t i = 0; i < d.lines.size(); ++i) d.least[i] = std::max(d.least[i], width * share[i]);
  return GreyRaster(Grey(d, share, width));
}

}  // namespace

Raster MakeHatchTiles() {
  Raster atlas(3 * kW, 3 * kH);
  PictureRandom rng(0x4A7C4);
  Drawing drawing;
  Field laid(kW, kH);
  std::size_t next = 0;
  for (int k = 8; k >= 0; --k) {
    for (; next < kPasses.size() && kPasses[next].tile == k; ++next) {
      std::vector<PenLine> pass = Strokes(kPasses[next], laid, rng);
      drawing.lines.insert(drawing.lines.end(), pass.begin(), pass.end());
    }
    drawing.least.resize(drawing.lines.size(), 0.0);
    PutCell(atlas, HatchTile(k, drawing), k % 3, k / 3);
  }
  return atlas;
}

}  // namespace ol::gen
