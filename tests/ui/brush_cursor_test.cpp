/*
 * Checks the cursor picture BrushCursor builds: for 100 it is 83x83 with the hot spot at its
 * centre (41,41), a white outer ring with a black one just inside, a clear inside and a black
 * cross through the centre. Other arguments only change the size: 5 gives 17x17, and (1000, 199)
 * gives 251x251.
 */
#include "settings/ui/brush_cursor.h"

#include <gtest/gtest.h>

#include <QImage>

namespace ol::ui {
namespace {

TEST(BrushCursorPicture, AWhiteRingOverABlackOneWithACrossAndAClearInside) {
  const QCursor cursor = BrushCursor(100);
  const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(83, 83));
  EXPECT_EQ(cursor.hotSpot(), QPoint(41, 41));
  auto at = [&](int x, int y) { return image.pixel(x, y); };
  const QRgb white = qRgba(255, 255, 255, 255), black = qRgba(0, 0, 0, 255);
  EXPECT_EQ(at(41, 0), white);
  EXPECT_EQ(at(41, 1), black);
  EXPECT_EQ(at(0, 41), white);
  EXPECT_EQ(at(82, 41), white);
  EXPECT_EQ(at(41, 82), white);
  EXPECT_EQ(qAlpha(at(41, 2)), 0) << "inside the rings";
  EXPECT_EQ(qAlpha(at(0, 0)), 0) << "outside the circle";
  // Each arm reaches 3 pixels from the centre; 4 away, at x 45 and y 37, the pixels are clear.
  for (int i = -3; i <= 3; ++i) {
    EXPECT_EQ(at(41 + i, 41), black);
    EXPECT_EQ(at(41, 41 + i), black);
  }
  EXPECT_EQ(qAlpha(at(45, 41)), 0);
  EXPECT_EQ(qAlpha(at(41, 37)), 0);
  EXPECT_EQ(BrushCursor(5).pixmap().size(), QSize(17, 17));
  EXPECT_EQ(BrushCursor(1000, 199).pixmap().size(), QSize(251, 251));
}

}  // namespace
}  // namespace ol::ui
