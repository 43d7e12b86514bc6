// The Edit menu's picture edits on the main window: quarter turns, swapping
// source and drawing, automatic contrast and resampling both pictures.
#include "app/picture_edits.h"
#include "app/ui/main_window.h"
#include "kit/ui/pump.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/wait_cursor.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

void TForm1::Rotateright1Click() { rotate(90); }
void TForm1::Rotateleft1Click() { rotate(-90); }

void TForm1::rotate(int angle) {
  if (toolWindows.textWindowVisible()) return;
  toolWindows.closeRetouchBrushWindow();
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setPictureVisible(false);
  RotateBoth(program_.doc, angle);
  scrollBox1_->setPicture(ToQImage(program_.doc.source));
  scrollBox2_->setPicture(ToQImage(program_.doc.drawing));
  relayoutPanes(100);  // natural size, as the zoom finds it when it is held back
  changeZoom(zoom_);
  centerImages();
  refreshStatus();
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) {
    pane->setPictureVisible(true);
    pane->repaint();
  }
  if (form4_) form4_->sourceChanged();  // the preview's crop was of the picture before the turn
}

void TForm1::Swap1Click() {
  SwapImages(program_);
  label4_->clear();
  refreshPictures();
  if (form4_) form4_->sourceChanged();
}

void TForm1::Automaticcontrast1Click() {
  program_.flags.Processing = true;  // after an error, the next idle moment clears it
  {
    WaitCursor wait;
    AutomaticContrast(program_);
  }
  program_.flags.Processing = false;
  scrollBox1_->setPicture(ToQImage(program_.doc.source));
  refreshUndoRedo();
  if (form4_) form4_->restartPreview(100);
}

void TForm1::resizesource(int w, int h) {
  if (w > 1 && h > 1) CheckResizeTarget(w, h);  // before any window changes
  const bool textWindowClosed = toolWindows.closeTextWindow();
  if (w > 1 && h > 1) {
    PumpMessages();
    Document& doc = program_.doc;
    ResizeBoth(doc, w, h);
    scrollBox1_->setPicture(ToQImage(doc.source));
    scrollBox2_->setPicture(ToQImage(doc.drawing));
    relayoutPanes(zoom_);
    if (form4_) {
      form4_->preview().X = w <= kPreviewSide ? 0 : w / 2 - 100;
      form4_->preview().Y = 0;
    }
    if (!doc.OpenDialogFile.empty()) doc.StatusName = doc.OpenDialogFile;
    refreshStatus();
    centerImages();
    if (form4_) form4_->restartPreview(500);
  }
  if (textWindowClosed)
    toolWindows.reopenTextWindow(program_.doc.drawing.width(), program_.doc.drawing.height());
}

}  // namespace ol::ui
