#pragma once
// The one kind of picture every routine works on: 24-bit rows of
// blue-green-red pixels, white when first sized.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/pixel_memory.h"

namespace ol {

struct Bgr {
  std::uint8_t b, g, r;
  bool operator==(const Bgr&) const = default;
};
static_assert(sizeof(Bgr) == 3);

// Pixels seen as bytes: blue, green, red of each in turn.
inline const std::uint8_t* PixelBytes(const Bgr* p) { return reinterpret_cast<const std::uint8_t*>(p); }

constexpr Bgr kWhite{255, 255, 255};
constexpr Bgr kBlack{0, 0, 0};

// A colour value with red in the low byte.
using Colour = std::uint32_t;
constexpr Bgr ToBgr(Colour c) { return Bgr{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)}; }
constexpr Colour ToColour(Bgr p) { return Colour(p.r) | Colour(p.g) << 8 | Colour(p.b) << 16; }

// Columns a row view addresses, and rows a row table holds.
constexpr int kRowPixels = 32768;
constexpr int kTableRows = 15001;

// For a routine that reaches columns 0..columns-1 of a row through a row
// view: raises the range error when the view cannot address them all.
inline void CheckColumnReach(int columns) {
  if (columns > kRowPixels) raiseRange();
}
// Beyond this many pixels a raster is refused (3 GiB of pixel data).
constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 30;

// Whether every routine can carry a picture of this size: no wider than a
// row view, no taller than a row table. Pictures from outside and resize
// targets are refused beyond it, before any pixel memory is taken.
bool WithinRasterLimits(std::int64_t width, std::int64_t height);
// "W x H pixels; the largest size accepted is 32768 x 15001"
std::string PastRasterLimitsText(std::int64_t width, std::int64_t height);

// A view of one row, columns 0..32767; an index outside the row raises.
template <class P>
class PixelRowT {
 public:
  PixelRowT(P* pixels, int width) : p_(pixels), w_(width) {}
  P& operator[](int x) const {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(kRowPixels) || x >= w_) raiseRange();
    return p_[x];
  }
  P* data() const { return p_; }
  int width() const { return w_; }

 private:
  P* p_;
  int w_;
};
using PixelRow = PixelRowT<Bgr>;
using ConstPixelRow = PixelRowT<const Bgr>;

class Raster {
 public:
  Raster() = default;
  Raster(int width, int height) { setSize(width, height); }
  // Filled with the colour in one pass.
  Raster(int width, int height, Bgr colour);
  // Copies take the pixels as one block of bytes.
  Raster(const Raster& other);
  Raster& operator=(const Raster& other);
  Raster(Raster&&) noexcept = default;
  Raster& operator=(Raster&&) noexcept = default;

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }

  // Keeps the top-left pixels; the new area is white.
  void setSize(int width, int height);
  void setWidth(int width) { setSize(width, h_); }
  void setHeight(int height) { setSize(w_, height); }
  void fill(Bgr colour);

  Bgr* scanLine(int y) {
    checkRow(y);
    return px_.data() + std::size_t(y) * std::size_t(w_);
  }
  const Bgr* scanLine(int y) const {
    checkRow(y);
    return px_.data() + std::size_t(y) * std::size_t(w_);
  }
  PixelRow row(int y) { return PixelRow(scanLine(y), w_); }
  ConstPixelRow row(int y) const { return ConstPixelRow(scanLine(y), w_); }

  Bgr& at(int x, int y) { return row(y)[x]; }
  const Bgr& at(int x, int y) const { return row(y)[x]; }

  // Rows are contiguous here; fast loops may walk the whole buffer.
  Bgr* data() { return px_.data(); }
  const Bgr* data() const { return px_.data(); }

  bool operator==(const Raster& o) const { return w_ == o.w_ && h_ == o.h_ && px_ == o.px_; }

 private:
  static std::size_t checkedPixels(int width, int height);
  void checkRow(int y) const {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(h_)) raiseRange();
  }
  int w_ = 0, h_ = 0;
  // Sized unset: every constructor and setSize fill or copy all of it.
  using Pixels = std::vector<Bgr, UnsetPixelAllocator<Bgr>>;
  Pixels px_;
};

// A row seen as bytes.
inline std::uint8_t* RowBytes(Raster& r, int y) { return reinterpret_cast<std::uint8_t*>(r.scanLine(y)); }

// Cached row pointers for routines that visit rows out of order; a raster
// taller than the table raises.
template <class R, class P>
class RowTableT {
 public:
  explicit RowTableT(R& raster, int capacity = kTableRows) : capacity_(capacity), w_(raster.width()) {
    if (raster.height() > capacity) raiseRange();
    rows_.reserve(raster.height());
    for (int y = 0; y < raster.height(); ++y) rows_.push_back(raster.scanLine(y));
  }
  PixelRowT<P> operator[](int y) const {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(capacity_) ||
        static_cast<std::size_t>(y) >= rows_.size())
      raiseRange();
    return PixelRowT<P>(rows_[y], w_);
  }
  int rows() const { return static_cast<int>(rows_.size()); }

 private:
  int capacity_;
  int w_;
  std::vector<P*> rows_;
};
using RowTable = RowTableT<Raster, Bgr>;
using ConstRowTable = RowTableT<const Raster, const Bgr>;

// Replaces Bmp by the |X1-X2| x |Y1-Y2| rectangle whose top-left is (X1, Y1).
void CropBitmap(Raster& bmp, int x1, int y1, int x2, int y2);
// Copies cell (col, row) of an atlas of cellW x cellH cells into the
// top-left of dst, which keeps its size.
void CopyAtlasCell(const Raster& atlas, Raster& dst, int cellW, int cellH, int col, int row);

}  // namespace ol
