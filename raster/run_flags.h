#pragma once
// The busy, abort and running-effect flags. The main window owns the busy
// flag and brush state, the batch window the abort flag, the
// drawing-parameters window the running effect.
namespace ol {

struct RunFlags {
  bool Processing = false;
  bool AbortRequested = false;
  int RunningEffect = 0;
  bool ManualBrushMode = false;
  bool PaintingBrushFrame = false;
};

}  // namespace ol
