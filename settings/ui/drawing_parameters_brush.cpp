// The drawing-parameters window's "Manual brush" button.
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

void TForm4::Button4Click() {
  if (main_.program().flags.ManualBrushMode) {
    main_.endManualBrush();
  } else {
    button4_->repaint();
    main_.startManualBrush();
  }
}

}  // namespace ol::ui
