#pragma once
// A dimmed cover with a turning ring, laid over a picture while it is
// being painted.
#include <QTimer>
#include <QWidget>

namespace ol::ui {

class BusyCover : public QWidget {
 public:
  explicit BusyCover(QWidget* parent);
  // Covers `area` of the parent and starts turning; without `dim` only the
  // ring shows.
  void cover(const QRect& area, bool dim);
  void uncover();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QTimer turn_;
  int angle_ = 0;
  bool dim_ = true;
};

}  // namespace ol::ui
