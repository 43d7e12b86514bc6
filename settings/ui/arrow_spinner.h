#pragma once
// An up-down control: two arrows and no number of their own; the caption
// beside them shows the value the user sees. Its hidden editor takes no
// typed text, so that only the arrows, the arrow keys and the wheel change it.
#include <QLineEdit>
#include <QSpinBox>

namespace ol::ui {

class ArrowSpinner : public QSpinBox {
 public:
  explicit ArrowSpinner(QWidget* parent = nullptr) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }

 protected:
  QString textFromValue(int) const override { return {}; }
};

}  // namespace ol::ui
