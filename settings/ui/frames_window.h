#pragma once
// The frames window TForm5: the frame style, its colours, margin, frame
// picture numbers, tint and panel spacing, with a 200 x 200 preview of the
// framed source's top-left corner. Opened modally from the
// drawing-parameters window. The settings live in the main window's
// Program; this is their view.
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>
#include <array>
#include <memory>

#include "kit/ui/platform_timer.h"
#include "settings/frames_window_texts.h"
#include "kit/ui/clickable_label.h"
#include "kit/ui/preview_picture.h"
#include "settings/ui/parameter_windows_host.h"

namespace ol::ui {

class TForm5 : public QWidget {
 public:
  explicit TForm5(ParameterWindowsHost& main);

  // Shows the window and returns when it closes.
  void ShowModal();
  // The controls take the stored settings; the stored style is selected and
  // its controls shown.
  void FormActivate();
  void setLanguage(const LanguageTable& table);

  // --- handlers ---
  void ComboBox1Change(int style);
  void Shape1Click();
  void Shape2Click();
  void Image2Click();
  void TrackBarChange(int channel, int value);
  void UpDown1Changing(int margin);
  void UpDown1MouseUp();
  void UpDown2MouseUp();
  void UpDown3MouseUp();
  void Timer1Timer();

  // --- state for the window tests ---
  QComboBox* comboBox1() const { return comboBox1_; }
  ClickableLabel* shape1() const { return shape1_; }
  ClickableLabel* shape2() const { return shape2_; }
  ClickableLabel* image2() const { return image2_; }
  QSpinBox* upDown1() const { return upDown1_; }
  QSpinBox* upDown2() const { return upDown2_; }
  QSpinBox* upDown3() const { return upDown3_; }
  QSpinBox* upDown4() const { return upDown4_; }
  QSpinBox* upDown5() const { return upDown5_; }
  QSlider* trackBar(int channel) const { return trackBars_[channel]; }
  QPushButton* button1() const { return button1_; }
  const Raster& previewPicture() const { return preview_; }
  PlatformTimer& Timer1() { return *timer1_; }
  int previewRenders() const { return renders_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildStyleAndColours();
  void buildNumbers();
  void buildTints();
  void applyTexts();
  void applyVisibility(int style);
  void paintSwatches();
  void syncControls();
  void chooseColour(Colour& colour);
  QSpinBox* spinner(int min, int max, int value);
  void layOut();
  void preview(int ms) { timer1_->setInterval(ms); }

  ParameterWindowsHost& main_;
  FramesWindowTexts texts_;
  Raster preview_{200, 200};
  std::unique_ptr<PlatformTimer> timer1_;
  QEventLoop* modalLoop_ = nullptr;
  int renders_ = 0;

  QComboBox* comboBox1_ = nullptr;
  QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr, *label4_ = nullptr, *label5_ = nullptr;
  ClickableLabel *shape1_ = nullptr, *shape2_ = nullptr, *image2_ = nullptr;
  QSpinBox *upDown1_ = nullptr, *upDown2_ = nullptr, *upDown3_ = nullptr, *upDown4_ = nullptr;
  QSpinBox* upDown5_ = nullptr;
  std::array<QSlider*, 3> trackBars_{};
  std::array<QLabel*, 3> squares_{};
  PreviewPicture* image1_ = nullptr;
  QPushButton* button1_ = nullptr;
};

}  // namespace ol::ui
