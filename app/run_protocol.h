#pragma once
// The main window's side of the effect run protocol that is plain logic:
// the idle clean-up, the stop confirmation and the keys.
#include <functional>

#include "app/document.h"
#include "raster/run_flags.h"

namespace ol {

// "Draw!" arms the effect timer with this interval.
constexpr int kDrawTimerMs = 400;

// An idle moment while the main window is visible: no run is in progress,
// so every flag a run or a preview left is cleared.
void ClearRunFlagsAtIdle(RunFlags& flags);

// Whether the idle moment shows the drawing-parameters window again; the
// request is consumed when it does.
bool TakeReshowRequest(Document& doc, bool mainIsForeground, bool batchVisible);

// Esc and "Interrupt process (ESC)": asks, and sets the abort flag on OK.
// Returns whether the user confirmed.
bool ConfirmStop(RunFlags& flags, bool batchVisible, const std::function<bool()>& ask);

enum class KeyKind { KeypadPlus, KeypadMinus, Escape, Insert, Other };
enum class KeyAction { None, ZoomIn, ZoomOut, Stop, NextStyle };

// The main window's key preview, in its order of tests.
KeyAction MainWindowKey(KeyKind key, bool processing, bool zoomKeyHeld);

}  // namespace ol
