#include "app/program.h"

namespace ol {

Program::Program(PaneView* view)
    : pipeline(doc, settings, flags, store, progress, history, view ? *view : headlessView) {
  history.SaveToHistory(kHistorySource, doc);
  history.SaveToHistory(kHistoryDrawing, doc);
}

}  // namespace ol
