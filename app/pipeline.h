#pragma once
// The effect pipeline of the main window: the effect timer's tick, the
// dispatch of an effect code to its driver, the drivers' common frame and
// the finishing of the result.
#include <functional>
#include <string>

#include "app/document.h"
#include "app/history.h"
#include "raster/run_flags.h"
#include "dialogs/text_overlay.h"
#include "raster/resource_store.h"
#include "raster/progress.h"
#include "raster/run_context.h"
#include "settings/effect_names.h"
#include "raster/effect_settings.h"
#include "settings/frame_settings.h"

namespace ol {

class Pipeline {
 public:
  Pipeline(Document& doc, EffectSettings& settings, FrameSettings& frames, RunFlags& flags,
           ResourceStore& store, ProgressChannel& progress, History& history, PaneView& view,
           TextOverlay& text)
      : doc(doc),
        settings(settings),
        frames(frames),
        flags(flags),
        store(store),
        progress(progress),
        history(history),
        view(view),
        text(text) {}

  Document& doc;
  EffectSettings& settings;
  FrameSettings& frames;
  RunFlags& flags;
  ResourceStore& store;
  ProgressChannel& progress;
  History& history;
  PaneView& view;
  TextOverlay& text;

  // Message pump of the running program; empty when headless.
  std::function<void()> pumpMessages;
  // Stops the effect timer once a tick starts a run, so that the run's own
  // pumping does not tick it again.
  std::function<void()> stopEffectTimer;
  std::function<bool()> batchVisible = [] { return false; };
  // The last step of a finished run: the drawing-parameters window
  // collapses again when the user had collapsed it. Empty when headless.
  std::function<void()> recollapseParameters;
  // Closes the text window after the finishing wrote the text. Empty when
  // headless.
  std::function<void()> closeTextWindow;
  // The chosen effect's name as the effect list shows it.
  std::function<std::string()> effectListText = [this] { return EffectName(settings.EffectIndex); };

  // The effect timer's tick. Returns false while it must wait (abort flag
  // set or an effect still painting); the timer then ticks again. A run
  // that raises still gets its zoom, pop-up menus and menu bar back before
  // the error passes on.
  bool EffectTimerTick();
  // Runs the driver of `code`; a code outside 0..26 runs none.
  void Dispatch(int code);
  // The last step of every driver: cancel path, or crop/pad to the
  // source's size and the frame of the chosen style, then the text overlay
  // when "Add text" is ticked.
  void Finalize();
  // The text at its remembered position, recorded in the history.
  void AddTextOverlay();
  TextTarget textTarget();

  RunContext context(bool preview = false);

  // Ends a progress display that a run left open.
  void endProgress();
  // Puts the drawing into a realistic or a coloured frame picture.
  void AddFrame(int number);
  void AddColorFrame(int number);
  void pump() {
    if (pumpMessages) pumpMessages();
  }

 private:
  void fitIntoFramePicture(PictureId picture, FrameTint tint);
  void frameDrawing();
  void storeResultSize();
};

}  // namespace ol
