#include "kit/ui/window_placement.h"

#include <gtest/gtest.h>

namespace ol::ui {
namespace {

TEST(WindowPlacement, AWindowOpensOverTheMainWindowAndWhollyOnTheScreen) {
  const QRect screen(0, 0, 800, 500);
  struct Case {
    QRect frame, over;
    QPoint corner;
  } cases[] = {
      {{0, 0, 200, 100}, {100, 100, 400, 300}, {199, 199}},  // centred
      {{0, 0, 200, 100}, {-300, 350, 400, 300}, {0, 400}},   // main window half off the bottom-left
      {{0, 0, 530, 520}, {0, 0, 800, 500}, {134, 0}},        // taller than the screen: the title bar in sight
      {{0, 0, 900, 100}, {0, 0, 800, 500}, {0, 199}},        // wider: the left edge in sight
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentredInside(c.frame, c.over, screen), c.corner) << c.over.x() << "," << c.over.y();
  EXPECT_EQ(KeptInside({700, -20, 200, 100}, screen), QPoint(600, 0));
  EXPECT_EQ(KeptInside({10, 20, 200, 100}, screen), QPoint(10, 20));
}

}  // namespace
}  // namespace ol::ui
