#pragma once
// The source-modification window TForm11: five sliders adjust the source,
// a 150 x 150 preview shows their effect on a crop the user can drag, and
// "Apply changes" runs them on the whole source. Not modal, on top.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>
#include <memory>

#include "kit/ui/platform_timer.h"
#include "dialogs/source_modification.h"
#include "kit/ui/preview_picture.h"
#include "dialogs/ui/edit_windows_host.h"

namespace ol::ui {

class TForm11 : public QWidget {
 public:
  explicit TForm11(EditWindowsHost& main);
  ~TForm11() override;

  void Proceed();
  void Button2Click();  // apply
  void Button3Click();  // reset

  // --- state for the window tests ---
  SourceModification& model() { return model_; }
  const Raster& previewRaster() const { return preview_; }
  QSlider* trackBar(int n) const { return trackBars_[n - 1]; }
  QLabel* valueLabel(int n) const { return values_[n - 1]; }
  PreviewPicture* image1() const { return image1_; }
  PlatformTimer& Timer1() { return *timer1_; }
  QPushButton* button1() const { return button1_; }
  QPushButton* button2() const { return button2_; }
  QPushButton* button3() const { return button3_; }

  // The texts of the main window's language.
  void applyTexts();

 protected:
  void showEvent(QShowEvent*) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void TrackBarChange(int n, int value);
  void TBMouseUp(int n);
  void markPending(int n);
  void Timer1Timer();
  void showRawCrop();
  void proceedOnSource();
  void proceedOnPreview();
  void Image1MouseDown(QPoint p);
  void Image1MouseMove(QPoint p);
  void Image1MouseUp();

  EditWindowsHost& main_;
  SourceModification model_;
  Raster preview_;
  bool CheckBox1 = false;  // the chain runs on the source instead of the preview
  std::array<QLabel*, 5> captions_{}, values_{};
  std::array<QSlider*, 5> trackBars_{};
  PreviewPicture* image1_ = nullptr;
  QPushButton *button1_ = nullptr, *button2_ = nullptr, *button3_ = nullptr;
  std::unique_ptr<PlatformTimer> timer1_;
};

}  // namespace ol::ui
