#pragma once
// TSplashForm: the start-up window with the program's name, its version
// label and the percentage of the windows created so far.
#include <QLabel>
#include <QWidget>

namespace ol::ui {

class TSplashForm : public QWidget {
 public:
  TSplashForm();
  ~TSplashForm() override;
  // The splash while it exists; the main window's creation colours its
  // version label.
  static TSplashForm* current();

  void setPercent(const QString& text);
  // The version label turns from dark grey to red, step by step.
  void fadeInVersion();
  // Alpha from 250 down to 10, then hidden.
  void fadeOut();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QLabel* label1_;  // version
  QLabel* label2_;  // percentage
};

}  // namespace ol::ui
