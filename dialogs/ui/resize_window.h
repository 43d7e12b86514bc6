#pragma once
// The resize window TForm10: the new size of both pictures in pixels or per
// cent, the ratio kept or not, or the desktop's size. Shown modally by the
// main window; "OK" resamples both pictures and records them.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSize>
#include <functional>

#include "dialogs/resize_model.h"
#include "dialogs/ui/edit_windows_host.h"

namespace ol::ui {

class TForm10 : public QDialog {
 public:
  explicit TForm10(EditWindowsHost& main);

  // The desktop's size for "Desktop size"; tests replace it.
  std::function<QSize()> desktopSize;

  void FormActivate();
  void Button1Click();

  // --- state for the window tests ---
  ResizeModel& model() { return model_; }
  QLineEdit* edit(int n) const { return edits_[n - 1]; }
  QScrollBar* scrollBar1() const { return scrollBar1_; }
  QScrollBar* scrollBar2() const { return scrollBar2_; }
  QCheckBox* checkBox1() const { return checkBox1_; }
  QCheckBox* checkBox2() const { return checkBox2_; }
  QPushButton* button1() const { return button1_; }
  QPushButton* button2() const { return button2_; }

 protected:
  void showEvent(QShowEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void buildControls();
  void applyTexts();
  void refresh();
  void editKeyUp(int n);
  void scrollBarChange(QScrollBar* bar, int position);
  void CheckBox1Click(bool ticked);
  void CheckBox2Click(bool ticked);
  void refreshParametersPreview();

  EditWindowsHost& main_;
  ResizeModel model_;
  QLabel *label1_ = nullptr, *label2_ = nullptr;
  QLineEdit* edits_[4] = {};
  QScrollBar *scrollBar1_ = nullptr, *scrollBar2_ = nullptr;
  QCheckBox *checkBox1_ = nullptr, *checkBox2_ = nullptr;
  QPushButton *button1_ = nullptr, *button2_ = nullptr;
};

}  // namespace ol::ui
