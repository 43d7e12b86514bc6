#pragma once
// Children at fixed places, given as for left to right. In a right-to-left
// window they stand mirrored, and stay so when the window's width, a child's
// width or the direction changes.
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace ol::ui {

class FixedPlacement : public QObject {
 public:
  explicit FixedPlacement(QWidget& window);

  void place(QWidget& child, const QRect& where);
  void move(QWidget& child, QPoint to);
  // Where the child stands as for left to right.
  QRect where(const QWidget& child) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(QWidget& child) const;

  QWidget& window_;
  QHash<QWidget*, QPoint> placed_;
};

}  // namespace ol::ui
