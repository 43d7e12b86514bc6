#pragma once
// The licence terms and disclaimer, in French for the French interface and
// in English otherwise, as read-only text without a caret.
#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace ol::ui {

class TCopyright : public QDialog {
 public:
  TCopyright(bool french, QWidget* parent = nullptr);
  QPlainTextEdit* shownMemo() const { return french_ ? memo2_ : memo1_; }

 private:
  bool french_;
  QPlainTextEdit *memo1_ = nullptr, *memo2_ = nullptr;
};

}  // namespace ol::ui
