/*
 * Sizes, copies and fills rasters whose pixel vector leaves new elements unset. Each path here
 * that sizes the vector writes every pixel itself, as white, a fill colour or a copy of another
 * raster. Cropping and atlas-cell copies go through CopyRect.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"

namespace ol {

std::size_t Raster::checkedPixels(int width, int height) {
  if (width < 0 || height < 0) raiseRange();
  // The product is taken in 64 bits so it cannot overflow int: 40000 x 40000 is 1.6e9, which is
  // over 2^30 and refused.
  if (std::int64_t{width} * height > kMaxRasterPixels)
    raiseFailure("Picture too large: " + std::to_string(width) + " x " + std::to_string(height));
  return std::size_t(width) * std::size_t(height);
}

Raster::Raster(int width, int height, Bgr colour) : w_(width), h_(height), px_(checkedPixels(width, height)) {
  fill(colour);
}

Raster::Raster(const Raster& other) : w_(other.w_), h_(other.h_), px_(other.px_.size()) {
  if (!px_.empty()) std::memcpy(px_.data(), other.px_.data(), px_.size() * sizeof(Bgr));
}

Raster& Raster::operator=(const Raster& other) {
  if (this == &other) return *this;
  // Reallocates only when the pixel count differs; 100 x 50 copied onto 50 x 100 reuses the
  // buffer.
  if (px_.size() != other.px_.size()) px_ = Pixels(other.px_.size());
  if (!px_.empty()) std::memcpy(px_.data(), other.px_.data(), px_.size() * sizeof(Bgr));
  w_ = other.w_, h_ = other.h_;
  return *this;
}

void Raster::setSize(int width, int height) {
  const std::size_t pixels = checkedPixels(width, height);
  if (width == w_ && height == h_) return;
  Pixels next(pixels);
  // Every channel byte becomes 255, which is white.
  if (pixels != 0) std::memset(next.data(), 0xFF, pixels * sizeof(Bgr));  // white
  // Copies only the columns and rows both sizes share; with no shared column no row is copied, so
  // an empty old buffer is never read.
  int keepW = std::min(width, w_), keepH = keepW == 0 ? 0 : std::min(height, h_);
  for (int y = 0; y < keepH; ++y)
    std::memcpy(next.data() + std::size_t(y) * width, px_.data() + std::size_t(y) * w_,
                std::size_t(keepW) * sizeof(Bgr));
  px_.swap(next);
  w_ = width;
  h_ = height;
}

bool WithinRasterLimits(std::int64_t width, std::int64_t height) {
  return width <= kRowPixels && height <= kTableRows;
}

std::string PastRasterLimitsText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels; the largest size accepted is " +
         std::to_string(kRowPixels) + " x " + std::to_string(kTableRows);
}

void Raster::fill(Bgr colour) {
  if (px_.empty()) return;
  // When all three channels are equal, writing that byte everywhere gives the same pixels as a
  // per-pixel fill.
  if (colour.b == colour.g && colour.g == colour.r)
    std::memset(px_.data(), colour.b, px_.size() * sizeof(Bgr));
  else
    std::fill(px_.begin(), px_.end(), colour);
}

void CropBitmap(Raster& bmp, int x1, int y1, int x2, int y2) {
  // The sizes are absolute differences, but the source always starts at (x1, y1): x1 = 50 and x2 =
  // 10 copy columns 50 to 89.
  int w = x1 > x2 ? x1 - x2 : x2 - x1;
  int h = y1 > y2 ? y1 - y2 : y2 - y1;
  Raster cut(w, h);
  CopyRect(cut, Rect{0, 0, w, h}, bmp, Rect{x1, y1, x1 + w, y1 + h});
  bmp = std::move(cut);
}

void CopyAtlasCell(const Raster& atlas, Raster& dst, int cellW, int cellH, int col, int row) {
  // Cells 16 x 16 at col 2, row 1 give the source (32, 16, 48, 32).
  Rect src{col * cellW, row * cellH, (col + 1) * cellW, (row + 1) * cellH};
  CopyRect(dst, Rect{0, 0, cellW, cellH}, atlas, src);
}

}  // namespace ol
