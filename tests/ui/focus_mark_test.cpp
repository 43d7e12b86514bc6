/*
 * Checks that a window of five common Qt controls marks the focused control and draws a ring
 * around it in the palette's highlight colour. It repeats the check under three window styles,
 * then checks that the ring moves with the focus and stays after a style change. The helper
 * samples the grabbed picture of the window just outside each control's edges.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "kit/ui/focus_mark.h"
#include "app/ui/window_styles.h"

namespace ol::ui {
namespace {

// The control's surroundings in the window's picture, two pixels out.
bool RingedInHighlight(QWidget& window, const QWidget& control) {
  const QImage picture = window.grab().toImage();
  // This is the control's rectangle in window coordinates, grown by one pixel on each side. For a
  // control at (10,20) of size 30x10, it gives left 9, top 19, right 40 and bottom 30, while the
  // control covers x 10..39, so each edge lies just outside it.
  const QRect around = QRect(control.mapTo(&window, QPoint(0, 0)), control.size()).adjusted(-1, -1, 1, 1);
  const QColor highlight = window.palette().color(QPalette::Highlight);
  // Only the midpoint of each of the four sides is sampled; the corners are never checked.
  const QPoint sides[] = {{around.center().x(), around.top()},
                          {around.center().x(), around.bottom()},
                          {around.left(), around.center().y()},
                          {around.right(), around.center().y()}};
  for (QPoint at : sides)
    if (picture.pixelColor(at * picture.devicePixelRatio()) != highlight) return false;
  return true;
}

TEST(FocusMarkTest, TheFocusedControlIsRingedInEveryWindowStyle) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QWidget* controls[] = {new QPushButton(QStringLiteral("OK")), new QCheckBox(QStringLiteral("Keep")),
                         new QSlider(Qt::Horizontal), new QSpinBox, new QListWidget};
  for (QWidget* c : controls) layout->addWidget(c);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  for (WindowStyle style : {WindowStyle::Charcoal, WindowStyle::Obsidian, WindowStyle::Slate}) {
    ApplyWindowStyle(style);
    for (QWidget* c : controls) {
      // Focus is given as if the user had pressed Tab.
      c->setFocus(Qt::TabFocusReason);
      EXPECT_TRUE(FocusMarkOf(c)) << c->metaObject()->className();
      EXPECT_TRUE(RingedInHighlight(window, *c)) << c->metaObject()->className() << " " << int(style);
    }
    // After the inner loop the list widget holds the focus, so the button focused first must have
    // lost its mark.
    EXPECT_FALSE(FocusMarkOf(controls[0])) << "the ring follows the focus";
  }
  ApplyWindowStyle(WindowStyle::Charcoal);
  // controls[4] is the list widget, which still has the focus from the last pass.
  EXPECT_TRUE(RingedInHighlight(window, *controls[4])) << "a change of style keeps the ring";
}

}  // namespace
}  // namespace ol::ui
