/*
 * Builds the models with the pipeline bound to the given view, or to the headless one when none is
 * given, then starts both panes on the startup picture and records each.
 */
#include "app/program.h"

#include "settings/paper_texture.h"

namespace ol {

Program::Program(PaneView* view)
    : pipeline(doc, settings, frames, flags, store, progress, history, view ? *view : headlessView, text) {
  doc.source = store.startupPicture();
  doc.drawing = doc.source;
  SelectPaperTexture(settings, store, settings.TextureNumber);
  history.SaveToHistory(kHistorySource, doc);
  history.SaveToHistory(kHistoryDrawing, doc);
  history.markDrawingKept();
}

}  // namespace ol
