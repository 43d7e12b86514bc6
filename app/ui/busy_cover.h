#pragma once
// A dimmed cover with a turning ring, laid over a picture while it is
// being painted.
#include <QTimer>
#include <QWidget>

namespace ol::ui {

class BusyCover : public QWidget {
 public:
  explicit BusyCover(QWidget* parent);
  // Covers `area` of the parent and starts turning.
  void cover(const QRect& area);
  void uncover();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QTimer turn_;
  int angle_ = 0;
};

}  // namespace ol::ui
