#pragma once
// The retouch-brush window TForm13: a small tool window, open while the
// manual brush is on, with the brush's size and strength and a preview of
// its tip. The values live in the main window's Program; this is their view.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "settings/ui/parameter_windows_host.h"

namespace ol::ui {

class FixedPlacement;

class TForm13 : public QWidget {
 public:
  explicit TForm13(ParameterWindowsHost& main);

  // The change handler of both sliders: the preview and the brush cursor.
  void TrackBar1Change();

  // --- state for the window tests ---
  QSlider* sizeSlider() const { return trackBar1_; }
  QSlider* strengthSlider() const { return trackBar2_; }
  const QLabel* preview() const { return image1_; }
  bool placed() const;

 protected:
  void showEvent(QShowEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSlider* slider(int min, int max, int value, int top);

  ParameterWindowsHost& main_;
  QSlider *trackBar1_ = nullptr, *trackBar2_ = nullptr;
  QLabel *image1_ = nullptr, *image2_ = nullptr, *image3_ = nullptr;
  QPushButton *button1_ = nullptr, *button2_ = nullptr;
  FixedPlacement* placement_ = nullptr;
};

}  // namespace ol::ui
