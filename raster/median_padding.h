#pragma once
// The padded source the histogram median filters: the picture at column and
// row n; the first n columns and rows repeat the picture's first n, the last
// n are white. Window row r (top-left corner (c, r)) gives Dst pixel
// (c - a, r - a).
#include <algorithm>
#include <vector>

#include "platform/raster.h"

namespace ol {

struct MedianGeometry {
  MedianGeometry(const Raster& src, const Raster& dst, int size)
      : n(std::clamp(size, 2, 11)),
        reach(n / 2),
        a(n - reach),
        srcW(src.width()),
        srcH(src.height()),
        dstW(dst.width()),
        dstH(dst.height()),
        paddedW(srcW + 2 * n),
        windowRows(srcH + n),
        outW(std::min(dstW, srcW + reach)),
        outH(std::min(dstH, srcH + reach)),
        rank((n * n - 1) / 2 - 1) {}
  int n, reach, a;
  int srcW, srcH, dstW, dstH;
  int paddedW, windowRows;
  int outW, outH;  // Dst pixels that get a median
  int rank;        // 0-based rank of the selected value

  // The padded source is read up to column paddedW - 2, and the padded
  // result is written up to column srcW + n - 1 + reach, which must lie
  // within Dst's padded width.
  void checkColumns() const {
    if (paddedW - 2 >= kRowPixels || srcW + reach > dstW + n) raiseRange();
  }
  // Window rows whose result row lies within Dst's padded height.
  int rowsThatFit() const { return std::clamp(dstH + 2 * n - reach, 0, windowRows); }

  // The picture row shown in padded row y, or null for a white row.
  const Bgr* pictureRow(const Raster& src, int y) const {
    const int sy = y < n ? y : y - n;
    return sy < srcH ? src.scanLine(sy) : nullptr;
  }
  // Padded column x of a row that pictureRow gave.
  Bgr paddedPixel(const Bgr* row, int x) const {
    const int sx = x < n ? x : x - n;
    return row && sx < srcW ? row[sx] : kWhite;
  }
};

// Padded rows built on demand into a ring of n buffers, for windows that
// read whole rows.
class PaddedRows {
 public:
  PaddedRows(const Raster& src, const MedianGeometry& g)
      : src_(src), g_(g), buffers_(std::size_t(g.n) * g.paddedW), tags_(g.n, -1) {}

  const Bgr* row(int y) {
    const int slot = y % g_.n;
    Bgr* buffer = buffers_.data() + std::size_t(slot) * g_.paddedW;
    if (tags_[slot] != y) fill(buffer, y), tags_[slot] = y;
    return buffer;
  }

 private:
  void fill(Bgr* buffer, int y) const {
    const Bgr* picture = g_.pictureRow(src_, y);
    if (!picture) return std::fill(buffer, buffer + g_.paddedW, kWhite);
    for (int x = 0; x < g_.n; ++x) buffer[x] = g_.paddedPixel(picture, x);
    std::copy(picture, picture + g_.srcW, buffer + g_.n);
    std::fill(buffer + g_.n + g_.srcW, buffer + g_.paddedW, kWhite);
  }

  const Raster& src_;
  const MedianGeometry& g_;
  std::vector<Bgr> buffers_;
  std::vector<int> tags_;
};

}  // namespace ol
