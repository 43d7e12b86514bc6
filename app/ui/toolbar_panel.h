#pragma once
// The toolbar panel above the panes: 17 icons with their reflections, one
// highlight under the hovered icon, the hint centred under the pointer, and
// the zoom label with its zoom box.
#include <array>
#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include "app/ui/window_styles.h"
#include "app/window_layout.h"

namespace ol::ui {

class ToolbarPanel : public QWidget {
 public:
  explicit ToolbarPanel(QWidget* parent);

  static constexpr int kHeight = 58;

  void setStyleColours(const StyleColours& colours);
  void setHints(const std::array<QString, kToolbarIcons>& hints) { hints_ = hints; }
  // Greyed icons do nothing when pressed (undo, redo, windows not there).
  void setIconActive(int number, bool active);
  bool iconActive(int number) const { return active_[number - 1]; }
  void setZoomText(const QString& text);
  void hideHighlight();
  void hideZoomBox() { zoomBox_->hide(); }

  // Left of icon 15 in the main window's coordinates.
  int icon15LeftInWindow() const;

  std::function<void(int icon, Qt::MouseButton button)> onPress, onRelease;
  std::function<void(const QString& text)> onZoomBoxEnter;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int iconLeft(int number) const;  // as for left to right
  QRect visual(const QRect& logical) const;
  QRect iconRect(int number) const;  // where it stands
  void placeZoomBox();
  int iconAt(QPoint panelPos) const;
  int windowX(QPoint panelPos) const;
  void showHighlight(int number, QPoint globalPos);
  void rebuildIcons();

  StyleColours colours_{};
  std::array<QPixmap, kToolbarIcons> on_, off_;
  std::array<bool, kToolbarIcons> active_{};
  std::array<QString, kToolbarIcons> hints_;
  int highlighted_ = 0;
  QLabel* zoomLabel_;
  QLineEdit* zoomBox_;
};

}  // namespace ol::ui
