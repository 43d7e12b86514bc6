#pragma once
// The colour that tags a region in the work raster, and the white holes
// among its pixels, found a row at a time.
#include <vector>

#include "platform/raster.h"

namespace ol {

// Red 255, green 127, blue 0: the pixels of the region being painted.
constexpr Bgr kRegionTag{0, 127, 255};

// The pixels of the box (inclusive, shrunk by 2 on each side) that are
// white in the work raster with 8 or more pixels of green 127 in their
// 5 x 5 neighbourhood, which lies inside the box; row by row, each row
// left to right. `paint` gets (x, y) and must not change the work raster.
template <class Paint>
void ForEachRegionHole(const RowTable& work, int left, int top, int right, int bottom, Paint&& paint);

// The count of green-127 pixels of five rows in each column of a box.
class TagColumns {
 public:
  TagColumns(const RowTable& work, int left, int right, int top);
  // Moves the five rows down by one.
  void next();
  // The count over the 5 x 5 square about column x of the middle row.
  int square(int x) const;
  const Bgr* middle() const { return work_[y_ + 2].data(); }

 private:
  void add(int y, int sign);
  const RowTable& work_;
  const int left_, right_;
  int y_;  // the top of the five rows
  std::vector<int> counts_;
};

template <class Paint>
void ForEachRegionHole(const RowTable& work, int left, int top, int right, int bottom, Paint&& paint) {
  if (right - left < 4 || bottom - top < 4) return;
  TagColumns columns(work, left, right, top);
  for (int y = top + 2;; columns.next(), ++y) {
    const Bgr* row = columns.middle();
    for (int x = left + 2; x <= right - 2; ++x)
      if (row[x] == kWhite && columns.square(x) >= 8) paint(x, y);
    if (y == bottom - 2) break;
  }
}

}  // namespace ol
