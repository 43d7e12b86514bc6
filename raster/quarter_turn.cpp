#include "raster/quarter_turn.h"

#include <algorithm>

#include "raster/row_loops.h"

namespace ol {
namespace {

constexpr int kTile = 64;

// Destination tile [x0, x1) x [y0, y1): clockwise reads Src (y, H - 1 - x),
// counter-clockwise Src (W - 1 - y, x).
void TurnTile(bool clockwise, const Raster& src, Raster& dst, int x0, int x1, int y0, int y1) {
  const int w = src.width(), h = src.height();
  const Bgr* in = src.data();
  for (int y = y0; y < y1; ++y) {
    Bgr* out = dst.data() + std::size_t(y) * dst.width();
    if (clockwise)
      for (int x = x0; x < x1; ++x) out[x] = in[std::size_t(h - 1 - x) * w + y];
    else
      for (int x = x0; x < x1; ++x) out[x] = in[std::size_t(x) * w + (w - 1 - y)];
  }
}

void TurnInto(bool clockwise, const Raster& src, Raster& dst) {
  dst.setSize(src.height(), src.width());
  const int dw = dst.width(), dh = dst.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{dw} * dh))
  for (int ty = 0; ty < dh; ty += kTile)
    for (int tx = 0; tx < dw; tx += kTile)
      TurnTile(clockwise, src, dst, tx, std::min(tx + kTile, dw), ty, std::min(ty + kTile, dh));
}

}  // namespace

// Src's pixels and Dst's, whose rows are Src's height, go through row views.
void Rotate90Into(int dir, const Raster& src, Raster& dst) {
  CheckColumnReach(src.width());
  CheckColumnReach(src.height());
  TurnInto(dir >= 1, src, dst);
}

// The picture is read as one block; only the new rows go through row views.
void Rotate90InPlace(Raster& bmp, int angle) {
  CheckColumnReach(bmp.height());
  const Raster old = bmp;
  TurnInto(angle == 90, old, bmp);
}

}  // namespace ol
