// The toolbar's zoom buttons, pressed and held with the mouse.
#include <gtest/gtest.h>

#include <QTest>

#include "app/ui/main_window.h"
#include "app/ui/toolbar_panel.h"
#include "tests/ui/journey_support.h"

namespace ol::ui {
namespace {

// The middle of icon 15, 16 or 17 on the toolbar.
QPoint ZoomIcon(TForm1& main, int icon) {
  ToolbarPanel& bar = main.toolbar();
  return QPoint(bar.icon15LeftInWindow() - bar.x() + (icon - 15) * kToolbarStep + 16, bar.height() / 2 - 6);
}

// Hovers the icon, holds the left button for `ms` and lets go.
void Hold(TForm1& main, int icon, int ms) {
  ToolbarPanel& bar = main.toolbar();
  QTest::mouseMove(&bar, ZoomIcon(main, icon));
  QTest::mousePress(&bar, Qt::LeftButton, {}, ZoomIcon(main, icon));
  Wait(ms);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, ZoomIcon(main, icon));
}

TEST(ToolbarZoom, HoldingAZoomButtonZoomsAndAClickStepsOnce) {
  JourneyWindows windows;
  windows.start();
  TForm1& main = *windows.main;
  struct Case {
    int from, icon;
    bool in;
  } cases[] = {{100, 15, false}, {85, 15, false}, {20, 17, true}, {100, 17, true}};
  for (const Case& c : cases) {
    main.setZoom(c.from);
    Hold(main, c.icon, 300);
    EXPECT_TRUE(c.in ? main.zoom() > c.from : main.zoom() < c.from)
        << "held from " << c.from << ": " << main.zoom();
    main.setZoom(c.from);
    Hold(main, c.icon, 0);
    EXPECT_TRUE(c.in ? main.zoom() > c.from : main.zoom() < c.from)
        << "clicked from " << c.from << ": " << main.zoom();
  }
}

}  // namespace
}  // namespace ol::ui
