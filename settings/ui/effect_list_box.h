#pragma once
// The owner-drawn drop-down of the effect chooser: 33 rows of one text line
// each. When the window has not the room for all of them, the rows scroll,
// keeping the selected one in sight.
#include <functional>

#include <QWidget>

#include "settings/effect_list.h"

class QScrollBar;

namespace ol::ui {

class EffectListBox : public QWidget {
 public:
  EffectListBox(EffectList& list, QWidget* parent);
  bool darkStyle = true;
  // After every change the list made: the window shows or hides this box.
  std::function<void()> onChange;
  int rowHeight() const;
  int rowAt(int y) const { return top_ + y / rowHeight(); }
  int firstShownRow() const { return top_; }
  int shownRows() const { return shown_; }
  // At most `maxHeight` pixels tall, at least `minWidth` wide and as wide as
  // the longest row.
  void fitInto(int minWidth, int maxHeight);
  void keepSelectedInSight();
  // Scrolls as little as needed to show `row`.
  void showRow(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent*) override;

 private:
  void changed();
  void scrollTo(int row);
  EffectList& list_;
  QScrollBar* bar_ = nullptr;
  int top_ = 0;
  int shown_ = kEffectRows;
};

}  // namespace ol::ui
