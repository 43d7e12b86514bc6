/*
 * Keeps, for each column of the box, the count of tagged pixels (green alone compared) over five
 * work rows; next() slides the rows down by taking out the top one and adding the next.
 */
#include "effects/paint/region_tags.h"

namespace ol {

TagColumns::TagColumns(const RowTable& work, int left, int right, int top)
    : work_(work), left_(left), right_(right), y_(top), counts_(right - left + 1, 0) {
  for (int y = top; y < top + 5; ++y) add(y, 1);
}

void TagColumns::add(int y, int sign) {
  const Bgr* row = work_[y].data();
  for (int x = left_; x <= right_; ++x) counts_[x - left_] += sign * (row[x].g == kRegionTag.g);
}

void TagColumns::next() {
  add(y_, -1);
  add(y_ + 5, 1);
  ++y_;
}

int TagColumns::square(int x) const {
  const int* c = &counts_[x - left_ - 2];
  return c[0] + c[1] + c[2] + c[3] + c[4];
}

}  // namespace ol
