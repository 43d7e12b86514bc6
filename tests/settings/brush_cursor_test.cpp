/*
 * Checks that the brush cursor's diameter grows with zoom and brush size, stays between 16 and 250
 * pixels, and is 82 for the default size.
 */
#include "settings/brush_cursor.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

TEST(BrushCursor, DiameterFollowsZoomAndSizeWithinLimits) {
  struct Case {
    int zoom, size, diameter;
  };
  // 16 and 250 are the clamped ends; for example 100 % and size 23 give 19, inside the range.
  for (Case c : {Case{100, 99, 82}, Case{5, 99, 16}, Case{1000, 199, 250}, Case{200, 99, 165},
                 Case{25, 77, 16}, Case{100, 5, 16}, Case{300, 100, 250}, Case{121, 16, 16}, Case{100, 23, 19}}) {
    EXPECT_EQ(BrushCursorDiameter(c.zoom, c.size), c.diameter) << c.zoom << " % x " << c.size;
  }
  EXPECT_EQ(BrushCursorDiameter(100), 82) << "the default brush size";
}

}  // namespace
}  // namespace ol
