#pragma once
// The print-preview window: a small picture of the printer's page with the
// drawing placed on it, the orientation, the scale and an offset, and "OK"
// to print that one page.
#include <QDialog>
#include <functional>
#include <memory>

#include "app/document.h"
#include "dialogs/print_layout.h"
#include "i18n/language_table.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ol::ui {

class FixedPlacement;
class PlatformTimer;

class TForm6 : public QDialog {
 public:
  // `doc` holds the drawing to print; `disablePrint` switches off the main
  // window's "Print..." command when there is no printer.
  TForm6(const LanguageTable& texts, const Document& doc, std::function<void()> disablePrint,
         QWidget* parent = nullptr);
  ~TForm6() override;

  void FormActivate();  // the preview
  void setLanguage(const LanguageTable& table);
  void Timer1Timer();
  void BitBtn1Click();  // the printer choice, also from the printer's name
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void Button2Click();  // print

  const PrintPreviewState& state() const { return state_; }
  QPrinter* printer() const { return printer_.get(); }
  QLineEdit* printerName() const { return memo1_; }
  QLineEdit* scaleBox() const { return edit1_; }
  QSpinBox* scaleUpDown() const { return upDown1_; }
  QSpinBox* offsetUpDown(bool y) const { return y ? upDown3_ : upDown2_; }
  QLabel* pagePicture() const { return image1_; }
  QRadioButton* orientationButton(PrintOrientation o) const;
  QRadioButton* placementButton(PrintPlacement p) const;
  PlatformTimer& Timer1() { return *timer1_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildControls(const LanguageTable& texts);
  int widening_ = 0;  // how much wider than designed long texts made the settings column
  void FormCreate();
  void FormShow();
  void UpDown1Click(int position);
  void UpDownOffsetClick();
  void Edit1Change();
  void setOrientation(PrintOrientation o);
  void setOffsets(int x, int y);
  void choosePlacement(PrintPlacement p);
  PrinterPage page() const;
  Rect pagePictureRect() const;
  void drawPreview();
  void printDrawing();

  const Document& doc_;
  std::function<void()> disablePrint_;
  PrintPreviewState state_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<PlatformTimer> timer1_;
  QLineEdit* memo1_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QSpinBox *upDown1_ = nullptr, *upDown2_ = nullptr, *upDown3_ = nullptr;
  QLabel *label3_ = nullptr, *label4_ = nullptr;
  QRadioButton *radioButton1_ = nullptr, *radioButton2_ = nullptr, *radioButton3_ = nullptr;
  QRadioButton *radioButton4_ = nullptr, *radioButton5_ = nullptr;
  QLabel* image1_ = nullptr;
  QFrame* shape1_ = nullptr;
  FixedPlacement* placement_ = nullptr;
  QWidget* column_ = nullptr;
  std::vector<std::pair<QWidget*, int>> lined_;  // the widgets that show a language line
};

}  // namespace ol::ui
