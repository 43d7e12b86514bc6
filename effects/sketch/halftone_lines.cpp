/*
 * Walks the picture in square cells, band by band, measuring each cell's darkness and drawing one
 * vertical column per pixel across it. LineState carries thickness and edge colour from column to
 * column, so a band's cells join into one line. newBand resets the thickness and step at each
 * band's start. DrawColumn draws at the current thickness, then moveToward eases it for the next
 * column.
 */
#include "effects/sketch/halftone_lines.h"

#include <algorithm>

#include "platform/arith.h"
#include "platform/canvas.h"

namespace ol {

namespace {

struct Channels {
  int b, g, r;
};

// Thickness and its step are doubles: each update is evaluated in extended
// precision and stored back as a double.
struct LineState {
  double w = 0.0, delta = 0.2;
  Channels previous{255, 255, 255};

  void newBand() { w = 0.0, delta = 0.2; }
  void moveToward(int target, int cell) {
    const long double floorW = Floor(w);
    // Example: going from w 0 toward target 5, floor 0 is below 4.8, so w becomes 0.2 and the step
    // 0.27. The lower bound then lifts w to 1.1.
    if (floorW < target - static_cast<long double>(delta)) {
      w = static_cast<double>(static_cast<long double>(w) + delta);
      delta = static_cast<double>(static_cast<long double>(delta) + 0.07L);
    } else if (floorW > target + static_cast<long double>(delta)) {
      w = static_cast<double>(static_cast<long double>(w) - delta);
      delta = static_cast<double>(static_cast<long double>(delta) + 0.07L);
    } else {
      delta = 0.2;
    }
    if (delta > 2.5L) delta = 2.5;
    if (cell > 15 && w > cell - 1.5L) w = static_cast<double>(cell - 1.5L);
    if (w < 1.1L) w = static_cast<double>(1.1L);
  }
};

// 255 for black, 0 for white: the weighted mean 2R + G + B of the cell's
// s x s block.
int CellDarkness(const Raster& src, int left, int top, int s) {
  std::int64_t sum = 0;
  for (int y = top; y < top + s; ++y) {
    ConstPixelRow row = src.row(y);
    for (int x = left; x < left + s; ++x) sum += 2 * row[x].r + row[x].g + row[x].b;
  }
  return 255 - static_cast<int>(sum / (4 * s * s));
}

void DrawColumn(Canvas& canvas, int x, int yc, Channels line, LineState& st) {
  const long double w = st.w;
  const int half = static_cast<int>(Floor(w / 2)), outer = static_cast<int>(Ceil(w / 2));
  canvas.moveTo(x, yc - half);
  canvas.lineTo(x, yc + half);
  // f is the fractional part of w scaled to 0..254. The edge colour averages the line, its mix
  // with white by f, and the previous column's mix. Example: w 3.5 gives half 1, outer 2 and f
  // 127, with edge pixels at yc-2 and yc+1.
  const int f = static_cast<int>(Floor(255 * (w - Floor(w))));
  auto blend = [f](int c) { return (f * c + (255 - f) * 255) / 255; };
  const Channels a{blend(line.b), blend(line.g), blend(line.r)};
  const Bgr edge{std::uint8_t((line.b + a.b + st.previous.b) / 3), std::uint8_t((line.g + a.g + st.previous.g) / 3),
                 std::uint8_t((line.r + a.r + st.previous.r) / 3)};
  canvas.setPixel(x, yc - outer, edge);
  canvas.setPixel(x, yc + outer - 1, edge);
  st.previous = a;
}

}  // namespace

void HalftoneLines(const Raster& src, Raster& dst, RunContext& ctx) {
  const int s = ctx.settings.param(0) / 2 + 4;
  ConstRowTable rows(src);
  const int h = dst.height();
  if (!ctx.preview) ctx.progress(0, h, 2, 3);
  if (src.width() < s + s / 2) return;
  // The first band's last cell reads the farthest column.
  const int lastX0 = (src.width() - s - s / 2) / s * s;
  if (h - s - s / 2 - 1 > 0) CheckColumnReach(lastX0 + s / 2 + s);
  Canvas canvas(dst);
  LineState st;
  int x0 = 0, y0 = 0;
  while (y0 < h - s - s / 2 - 1) {
    const int d = CellDarkness(src, x0 + s / 2, y0 + s / 2, s);
    const int p3 = ctx.settings.param(2);
    const Bgr at = rows[y0 + s][x0 + s];
    // Example: p3 100 keeps the sampled colour, while p3 0 with a white cell gives grey 154 in
    // each channel.
    const Channels line{at.b * p3 / 100 + (100 - p3) * (255 - d) / 165, at.g * p3 / 100 + (100 - p3) * (255 - d) / 165,
                        at.r * p3 / 100 + (100 - p3) * (255 - d) / 165};
    canvas.pen = Bgr{std::uint8_t(line.b), std::uint8_t(line.g), std::uint8_t(line.r)};
    // With s 10 the divisor is 25, so full darkness 255 aims at thickness 10.
    const int yc = y0 + s + s / 2, target = d / (255 / s);
    for (int x = x0; x < x0 + s; ++x) {
      DrawColumn(canvas, x, yc, line, st);
      st.moveToward(target, s);
    }
    x0 += s;
    if (x0 > src.width() - s - s / 2) x0 = 0, y0 += s, st.newBand();
    if (y0 % 50 == 0 && !ctx.preview) ctx.progress(y0, h, 2, 3);
    if (y0 % 100 == 0) ctx.pump();
  }
}

}  // namespace ol
