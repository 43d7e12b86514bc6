#pragma once
// The donation window: a short letter, seven amounts and a button picture
// that opens the donation page in the browser, in euros for French and in
// dollars otherwise.
#include <QDialog>
#include <string>

#include "i18n/language_table.h"

class QListWidget;
class QPlainTextEdit;

namespace ol::ui {

class ClickableLabel;

class TForm8 : public QDialog {
 public:
  TForm8(const LanguageTable& texts, const std::string& languageName, QWidget* parent = nullptr);

  QListWidget* amounts() const { return listBox2_; }
  ClickableLabel* dollarButton() const { return image1_; }
  ClickableLabel* euroButton() const { return image2_; }
  QPlainTextEdit* letter() const { return memo2_; }

 private:
  void FormShow();
  void donate(bool euros);

  std::string languageName_;
  QPlainTextEdit* memo2_ = nullptr;
  QListWidget* listBox2_ = nullptr;
  ClickableLabel *image1_ = nullptr, *image2_ = nullptr;
};

}  // namespace ol::ui
