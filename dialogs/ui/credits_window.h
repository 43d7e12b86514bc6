#pragma once
// The credits window: the translators of the user interface, one label per
// language, some of them links to the translator's web page.
#include <QDialog>

#include "i18n/language_table.h"

namespace ol::ui {

class ClickableLabel;

class TForm12 : public QDialog {
 public:
  explicit TForm12(const LanguageTable& texts, QWidget* parent = nullptr);

  // The label of that name ("Label1" ... "Label19").
  ClickableLabel* label(const QString& name) const;
};

}  // namespace ol::ui
