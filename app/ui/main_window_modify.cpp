// The main window's side of the source-modification window.
#include "app/ui/main_window.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/window_placement.h"
#include "dialogs/ui/source_modification_window.h"
#include "kit/ui/window_focus.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

void TForm1::ModifySourceImage1Click() {
  if (program_.flags.Processing) return;
  // The window is made and placed over the main window only once, and the close hook is registered
  // with it, so other code can close it without knowing its type.
  if (!form11_) {
    form11_ = new TForm11(*this);
    PlaceOver(*form11_, *this);
    toolWindows.closeSourceModificationWindow = [this] {
      if (form11_->isVisible()) form11_->close();
    };
  }
  BringToFront(*form11_);
}

void TForm1::sourceModified() {
  scrollBox1_->setPicture(ToQImage(program_.doc.source));
  // The parameters window's preview is restarted only if that window exists.
  if (form4_) form4_->restartPreview(100);
}

}  // namespace ol::ui
