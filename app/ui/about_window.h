#pragma once
// The About window: a banner turning like a cylinder, the maker's web
// address and the licence notice. The first close request ends the
// animation; the window closes 300 ms after its last frame.
#include <QDialog>
#include <QImage>
#include <initializer_list>
#include <memory>
#include <string>

#include "i18n/language_table.h"

class QLabel;

namespace ol::ui {

class ClickableLabel;
class PlatformTimer;

class TForm3 : public QDialog {
 public:
  TForm3(const LanguageTable& texts, const std::string& languageName, QWidget* parent = nullptr);
  ~TForm3() override;

  bool closing() const { return Closing; }
  int frames() const { return frames_; }
  ClickableLabel* webLabel() const { return label1_; }
  ClickableLabel* noticeLabel() const { return french_ ? label3_ : label2_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Esc closes through the close request, so the animation ends first.
  void reject() override { close(); }

 private:
  void layOut(QWidget* panel, std::initializer_list<QLabel*> texts);
  void RotateCylinder();
  void drawFrame(int offset);
  void Label3Click();
  void Timer1Timer();

  bool french_;
  bool Closing = false;
  bool animating_ = false;
  int frames_ = 0;
  QImage banner_;
  QImage frame_;
  QLabel* image2_ = nullptr;
  ClickableLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr;
  std::unique_ptr<PlatformTimer> timer1_;
};

}  // namespace ol::ui
