#pragma once
// Running a script: effect steps set up the effect and its sliders and draw
// through the ordinary effect run, picture operations act on the pictures
// directly. The frame, text and texture options are suspended during the
// run and applied once to the final result; the source gets back the
// picture it had when the run started. The script window owns the runner.
#include <functional>
#include <optional>

#include "app/program.h"
#include "automation/script_grid.h"

namespace ol {

enum class SuspendedOption { Frame, Text, Texture };

// What a run asks of the windows. Every hook has a headless default that
// works on the models alone.
struct ScriptHooks {
  std::function<void()> pump;
  // The running step's row becomes the grid's current row.
  std::function<void(int row)> showStep;
  // The effect list's click: switches to the selected row's effect.
  std::function<void()> switchEffect;
  std::function<void(int slot, int value)> setSlider;
  // "Draw!" and the wait for the effect; `poll` adds the busy polling.
  // Returns false when the step was aborted.
  std::function<bool(bool poll)> drawAndWait;
  // The main window's rotate commands: 90 is right, -90 left.
  std::function<void(int angle)> rotate;
  std::function<void(SuspendedOption option, bool on)> setOption;
  std::function<void(int x, int y)> setPreviewOrigin;
  // After a picture operation changed a picture: the panes show it.
  std::function<void()> picturesChanged;
  // Windows faded, busy animation shown, save-in-progress disabled.
  std::function<void()> beginRun;
  // The reverse; `complete` also brings the windows to the front and docks
  // them, which an aborted or failed run skips.
  std::function<void(bool complete)> endRun;
};

class ScriptRunner {
 public:
  ScriptRunner(Program& program, ScriptGrid& grid);

  ScriptHooks hooks;
  // The picture kept by the store steps; it outlives runs.
  std::optional<Raster> StoredImage;

  // Runs every step of the grid. Returns false when a step was aborted. A
  // cell that is not a whole number raises the conversion error after the
  // windows and options have been given back.
  bool run();
  bool running() const { return running_; }

  // The picture operations, also used by the main window's commands.
  void resizeleftimage(int width, int height);
  void resizerightimage(int width, int height);
  void automaticContrast();
  void Storeimage(const Raster& picture);
  // "left" or "right" in any case; nothing happens before a store.
  void Retrieveimage(const std::string& side);
  void swapimages();
  void RestoreSourceBitmap(const Raster& picture);

 private:
  void runStep(int row, const Raster& sourceCopy);
  void runOperation(int code, int row, const Raster& sourceCopy);
  void applyFinishingOptions();
  void setOptions(bool on);
  template <class Change>
  void paneRefresh(Change change);

  Program& program_;
  ScriptGrid& grid_;
  std::array<bool, 3> suspended_{};
  bool running_ = false;
  bool aborted_ = false;
};

}  // namespace ol
