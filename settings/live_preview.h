#pragma once
// The live preview of the drawing-parameters window: a 200 x 200 crop of the
// source, re-rendered with the current effect whenever its timer fires. The
// window owns the timer; this class decides the intervals, whether a tick
// renders, and renders with the effect routines in preview mode.
#include <cstdint>
#include <functional>

#include "app/document.h"
#include "raster/run_flags.h"
#include "raster/resource_store.h"
#include "platform/raster.h"
#include "raster/progress.h"
#include "raster/effect_settings.h"

namespace ol {

constexpr int kPreviewSide = 200;

// The intervals the triggers give the preview timer.
int SwitchInterval(bool processing);  // the effect switch
constexpr int kSliderInterval = 500;
constexpr int kMaxLabelInterval = 200;
constexpr int kShowInterval = 500;
// Current interval + 100, at most `cap` (500 for switches and drags, 700
// for the texture spinner).
int RaisedInterval(int current, int cap);

// What the window shows for a code.
bool SlotShown(int code, int slot);
bool BrushButtonsShown(int code);
// The slot whose value label offers "MAX", or -1.
int MaxSlot(int code);
// The "MAX" icon's left edge beside that label: a three-digit value
// pushes it left.
constexpr int MaxIconLeft(int position) { return position >= 100 ? 456 : 459; }
// The icon's top stands this far above the label's.
constexpr int kMaxIconRise = 8;

// Merge needs the source and the drawing at one size; the list, the
// preview and "Draw!" all ask this.
bool MergeAvailable(const Document& doc);

struct PreviewEnv {
  Document& doc;
  EffectSettings& settings;
  RunFlags& flags;
  ResourceStore& store;
  ProgressChannel& progress;
  bool visible = true;
  std::function<void()> pump;        // one round of messages
  std::function<void()> repaint;     // show `picture` now
  std::function<void()> layoutCode;  // show the rows, buttons and "MAX" of the current code
  std::function<void(int ms)> arm;   // start the preview timer
};

class LivePreview {
 public:
  LivePreview();

  // The picture the user sees, with its black outline; before a render it
  // is also the crop the routines read.
  Raster picture;
  int X = 0, Y = 0;  // the crop's origin in the source

  // The first activation: X centred on the source, Y kept; the crop shown.
  void centreOn(const Raster& source);
  // A new source: the crop centred on it both ways, and shown.
  void recentre(const Raster& source);
  // The raw crop onto (1, 1)-(199, 199).
  void showCrop(const Raster& source);

  void beginDrag(int x, int y, RunFlags& flags);
  // Moves the crop against the pointer and shows it raw. Returns the
  // timer's new interval.
  int dragTo(int x, int y, const Raster& source, int interval);
  int endDrag(int interval);
  bool dragging() const { return dragging_; }
  // The random generator's seed as the last render began, for the window
  // tests, which render the same crop again.
  std::uint32_t renderSeed() const { return renderSeed_; }

  // The timer's tick (the timer is already stopped). True when it rendered.
  // A tick that arrives while a render pumps is run again afterwards.
  bool tick(PreviewEnv& env);
  // A tick declined while the window showed (busy, aborted or painting), or
  // a render cut short by an abort: the settings in force are still to be
  // rendered.
  bool owed() const { return owed_; }

 private:
  void clampOrigin(const Raster& source);
  void render(PreviewEnv& env);
  void outline();

  bool dragging_ = false;
  int lastX_ = 0, lastY_ = 0;
  bool rendering_ = false;
  bool again_ = false;
  bool owed_ = false;
  std::uint32_t renderSeed_ = 0;
};

}  // namespace ol
