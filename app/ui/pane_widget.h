#pragma once
// One of the two panes: the style's background, the picture at its place
// and zoomed size, and a soft shadow under it. Mouse presses, moves,
// releases and double-clicks go to the main window; the source pane also
// takes dropped files.
#include <functional>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "app/pane_geometry.h"
#include "app/window_style.h"

namespace ol::ui {

class PaneWidget : public QWidget {
 public:
  explicit PaneWidget(QWidget* parent);

  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  // Replaces the picture's pixels from `at` on by `part`, rescaling only
  // that part of the shown picture.
  void updatePicturePart(const QImage& part, QPoint at);
  void setPlacement(const Placement& p);
  const Placement& placement() const { return placement_; }
  PaneSize paneSize() const { return {width(), height()}; }
  void setWindowStyle(WindowStyle style);
  void setShadowSuppressed(bool on);
  void setPictureVisible(bool on);
  // The crop selection: `area` (picture pixels, right and bottom exclusive)
  // shown from `highlight`, with a dotted outline through its right column
  // and bottom row.
  void setSelection(const QImage& highlight, const QRect& area);
  void clearSelection();

  std::function<void(QMouseEvent*)> onPress, onMove, onRelease, onDoubleClick;
  std::function<void()> onEnter;
  std::function<void(const QString& file)> onDropFile;  // set on the source pane only

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void dragEnterEvent(QDragEnterEvent*) override;
  void dropEvent(QDropEvent*) override;

 private:
  void paintBackground(QPainter& p);
  void paintShadow(QPainter& p, const QRect& picture);
  void paintSelection(QPainter& p, const QRect& picture);
  const QPixmap& scaledPicture();

  QImage picture_;
  QPixmap scaled_;
  Placement placement_;
  WindowStyle style_ = WindowStyle::Charcoal;
  bool shadowSuppressed_ = false;
  bool pictureVisible_ = true;
  QImage selectionPicture_;
  QRect selection_;
};

}  // namespace ol::ui
