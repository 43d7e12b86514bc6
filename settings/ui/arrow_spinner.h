#pragma once
// An up-down control: two arrows and no number of their own; the caption
// beside them shows the value the user sees.
#include <QSpinBox>

namespace ol::ui {

class ArrowSpinner : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  QString textFromValue(int) const override { return {}; }
};

}  // namespace ol::ui
