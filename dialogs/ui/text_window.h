#pragma once
// The text window TForm9: one line of text with its font, colour, anchor
// and shadow, previewed live on the drawing until "OK" draws it for good or
// the window closes and erases it. The overlay lives in the main window's
// Program; this is its view.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "dialogs/text_overlay.h"
#include "dialogs/text_window_texts.h"
#include "dialogs/ui/edit_windows_host.h"

namespace ol::ui {

class TForm9 : public QDialog {
 public:
  explicit TForm9(EditWindowsHost& main);

  // --- commands ---
  void FormActivate();
  void Button1Click();  // "OK"
  // The redraw request, while the window is open.
  void Edit1Change();
  void BitBtn1Click();  // font
  void BitBtn2Click();  // colour
  // Moves the text (the main window's text drag); the bars' change handlers
  // redraw it there.
  void moveText(int x, int y);
  void setLanguage(const LanguageTable& table);
  // The text grabbed on the drawing: the position becomes user-defined.
  void chooseUserDefined();

  // --- state for the window tests ---
  TextOverlay& overlay() { return overlay_; }
  QLineEdit* edit1() const { return edit1_; }
  QLineEdit* edit2() const { return edit2_; }
  QLineEdit* edit3() const { return edit3_; }
  QComboBox* comboBox1() const { return comboBox1_; }
  QCheckBox* checkBox1() const { return checkBox1_; }
  QScrollBar* scrollBar1() const { return scrollBar1_; }
  QScrollBar* scrollBar2() const { return scrollBar2_; }
  QPushButton* button1() const { return button1_; }
  QPushButton* button3() const { return button3_; }

 protected:
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void changeEvent(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void applyTexts();
  void layOut();
  TextTarget target();
  // The controls show the overlay; `keep` is a position box being typed in.
  void showOverlay(const QLineEdit* keep = nullptr);
  void ScrollBarChange(bool x, int position);
  void PositionBoxChange(bool x, const QString& text);
  void FormShow();
  void FormClose();

  EditWindowsHost& main_;
  TextOverlay& overlay_;
  QPoint pointerAtShow_;
  TextWindowTexts texts_;
  bool open_ = false;

  QLineEdit *edit1_ = nullptr, *edit2_ = nullptr, *edit3_ = nullptr;
  QPushButton *bitBtn1_ = nullptr, *bitBtn2_ = nullptr, *button1_ = nullptr, *button3_ = nullptr;
  QComboBox* comboBox1_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QScrollBar *scrollBar1_ = nullptr, *scrollBar2_ = nullptr;
  QLabel *label1_ = nullptr, *labelX_ = nullptr, *labelY_ = nullptr;
};

}  // namespace ol::ui
