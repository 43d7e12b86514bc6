#include "raster/soften_sharpen.h"

#include <algorithm>
#include <vector>

#include "raster/interior_pass.h"
#include "raster/window_sums.h"

namespace ol {
namespace {

OL_ROW_KERNEL void SharpenRow(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                              std::uint8_t* out, std::size_t bytes) {
#pragma omp simd
  for (std::size_t i = 3; i < bytes - 3; ++i) {
    std::int16_t m8 = std::int16_t((Sum9(a, b, c, i) - b[i]) >> 3);
    std::int16_t v = std::int16_t(std::max(5 * b[i] - m8, 0));
    out[i] = std::uint8_t(std::min(v >> 2, 255));
  }
}

OL_ROW_KERNEL void SoftenInteriorRow(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                     std::uint8_t* out, std::size_t bytes) {
#pragma omp simd
  for (std::size_t i = 3; i < bytes - 3; ++i) {
    std::uint16_t m9 = Sum9(a, b, c, i) / 9;
    out[i] = std::uint8_t((b[i] + 2 * m9) / 3);
  }
}

// Columns 1..W-2: the mean of each pixel and its left and right neighbours.
void MeanAlongRow(const std::uint8_t* p, std::uint8_t* out, std::size_t bytes) {
#pragma omp simd
  for (std::size_t i = 3; i < bytes - 3; ++i) out[i] = std::uint8_t(Sum3(p, i) / 3);
}

void SoftenAlongRow(Raster& bmp, int y) {
  std::uint8_t* row = RowBytes(bmp, y);
  const std::size_t bytes = std::size_t(bmp.width()) * 3;
  const std::vector<std::uint8_t> before(row, row + bytes);
  MeanAlongRow(before.data(), row, bytes);
}

Bgr Mean3(Bgr a, Bgr b, Bgr c) {
  return Bgr{std::uint8_t((a.b + b.b + c.b) / 3), std::uint8_t((a.g + b.g + c.g) / 3),
             std::uint8_t((a.r + b.r + c.r) / 3)};
}

// Rows 1..H-2 of column x: the mean of each pixel and the pixels above and
// below it. Reads only column x, which nothing before has rewritten.
void SoftenAlongColumn(Raster& bmp, int x) {
  Bgr above = bmp.at(x, 0);
  for (int y = 1; y + 1 < bmp.height(); ++y) {
    Bgr& p = bmp.at(x, y);
    const Bgr centre = p;
    p = Mean3(above, centre, bmp.at(x, y + 1));
    above = centre;
  }
}

Bgr MeanAlongColumn(const Raster& src, int x, int y) {
  return Mean3(src.at(x, y - 1), src.at(x, y), src.at(x, y + 1));
}

}  // namespace

void Sharpen(Raster& bmp) {
  if (bmp.width() < 3 || bmp.height() < 3) return;
  CheckWindowWidth(bmp);
  ForEachInteriorRow(bmp, SharpenRow);
}

void Soften(Raster& bmp) {
  if (bmp.empty()) return;
  if (bmp.width() >= 3) CheckWindowWidth(bmp);
  if (bmp.width() >= 3 && bmp.height() >= 3) ForEachInteriorRow(bmp, SoftenInteriorRow);
  // Interior rows never touch row 0, row H-1 or the outer columns, and the
  // row passes leave the outer columns alone, so each pass reads originals.
  if (bmp.width() >= 3) {
    SoftenAlongRow(bmp, bmp.height() - 1);
    if (bmp.height() > 1) SoftenAlongRow(bmp, 0);
  }
  if (bmp.height() >= 3) {
    SoftenAlongColumn(bmp, 0);
    if (bmp.width() > 1) SoftenAlongColumn(bmp, bmp.width() - 1);
  }
}

// Each pixel of Soften's result depends only on the original around it: the
// interior on its 3 x 3 window, the outer rows on the row, the outer
// columns on the column; the corners stay.
void SoftenedRow(const Raster& src, int y, Bgr* out) {
  const int w = src.width(), h = src.height();
  const Bgr* row = src.scanLine(y);
  const std::size_t bytes = std::size_t(w) * 3;
  const bool outerRow = y == 0 || y == h - 1;
  std::uint8_t* o = reinterpret_cast<std::uint8_t*>(out);
  if (w >= 3 && outerRow)
    MeanAlongRow(PixelBytes(row), o, bytes);
  else if (w >= 3)
    SoftenInteriorRow(PixelBytes(src.scanLine(y - 1)), PixelBytes(row), PixelBytes(src.scanLine(y + 1)), o,
                      bytes);
  out[0] = outerRow ? row[0] : MeanAlongColumn(src, 0, y);
  if (w > 1) out[w - 1] = outerRow ? row[w - 1] : MeanAlongColumn(src, w - 1, y);
}

}  // namespace ol
