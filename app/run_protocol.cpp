/*
 * Makes the run protocol's decisions from the flags and the document alone; nothing here touches a
 * window.
 */
#include "app/run_protocol.h"

namespace ol {

void ClearRunFlagsAtIdle(RunFlags& flags) {
  flags.AbortRequested = false;
  flags.RunningEffect = 0;
  flags.Processing = false;
  flags.PaintingBrushFrame = false;
}

bool TakeReshowRequest(Document& doc, bool mainIsForeground, bool batchVisible) {
  // The request is consumed only when the main window is in front, no batch window shows and a
  // reshow was asked for; otherwise it waits for a later idle moment.
  if (!mainIsForeground || batchVisible || !doc.ReshowParameters) return false;
  doc.ReshowParameters = false;
  return true;
}

bool ConfirmStop(RunFlags& flags, bool batchVisible, const std::function<bool()>& ask) {
  // While the batch window shows, the user is never asked and the abort flag keeps its value.
  if (batchVisible || !ask()) return false;
  flags.AbortRequested = true;
  return true;
}

KeyAction MainWindowKey(KeyKind key, bool processing, bool zoomKeyHeld) {
  // A held zoom key blocks every key; Escape acts only during a run, the other keys only outside
  // one.
  if (zoomKeyHeld) return KeyAction::None;
  switch (key) {
    case KeyKind::KeypadPlus: return processing ? KeyAction::None : KeyAction::ZoomIn;
    case KeyKind::KeypadMinus: return processing ? KeyAction::None : KeyAction::ZoomOut;
    case KeyKind::Escape: return processing ? KeyAction::Stop : KeyAction::None;
    case KeyKind::Insert: return processing ? KeyAction::None : KeyAction::NextStyle;
    case KeyKind::Other: break;
  }
  return KeyAction::None;
}

}  // namespace ol
