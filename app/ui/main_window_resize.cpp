// The main window's side of the resize window.
#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "dialogs/ui/resize_window.h"

namespace ol::ui {

void TForm1::Redimensionnerlimagesource1Click() {
  if (program_.flags.Processing) return;
  TForm10 form10(*this);
  Dialogs().runModal(form10);
}

}  // namespace ol::ui
