#pragma once
// The owner-drawn drop-down of the effect chooser: 33 rows of 13 pixels.
#include <functional>

#include <QWidget>

#include "settings/effect_list.h"

namespace ol::ui {

constexpr int kListRowHeight = 13;

class EffectListBox : public QWidget {
 public:
  EffectListBox(EffectList& list, QWidget* parent);
  bool darkStyle = true;
  // After every change the list made: the window shows or hides this box.
  std::function<void()> onChange;
  int rowAt(int y) const { return y / kListRowHeight; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent*) override;

 private:
  void changed();
  EffectList& list_;
};

}  // namespace ol::ui
