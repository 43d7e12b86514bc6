/*
 * Keeps a 200 x 200 picture that holds a crop of the source at origin X, Y, framed by a black
 * outline. Dragging moves the origin and shows the raw crop, and each drag step returns a longer
 * interval for the window's timer. On each timer tick, tick decides whether to render. A render
 * copies the framed picture, runs RenderPreview on it with a RunContext, and pastes the inner
 * result back. The flags rendering_, again_ and owed_ are shared across ticks: they let a tick
 * that arrives while a render pumps messages be noted and re-armed afterwards instead of rendering
 * twice at once.
 */
#include "settings/live_preview.h"

#include <algorithm>

#include "platform/canvas.h"
#include "raster/run_context.h"
#include "raster/soften_sharpen.h"
#include "settings/preview_renders.h"

namespace ol {

// Switching while an effect is processing waits 500 ms; otherwise the preview follows after 100
// ms.
int SwitchInterval(bool processing) { return processing ? 500 : 100; }

// For example, 450 with cap 500 gives 500, and 200 gives 300.
int RaisedInterval(int current, int cap) { return std::min(current + 100, cap); }

// Code 3 hides slots 2 and 4; codes 13, 21 and 26 show slots 0 to 2 only; code 14 shows none;
// unlisted codes show every slot.
bool SlotShown(int code, int slot) {
  switch (code) {
    case 1: case 5: case 6: case 7: case 18: return slot != 4;
    case 3: return slot != 2 && slot != 4;
    case 13: case 21: case 26: return slot < 3;
    case 14: return false;
    default: return true;
  }
}

bool BrushButtonsShown(int code) { return code == 15 || code == 20; }

// Only codes 15, 22 and 25 offer "MAX"; every other code gets -1.
int MaxSlot(int code) {
  if (code == 15) return 2;
  if (code == 22 || code == 25) return 1;
  return -1;
}

bool MergeAvailable(const Document& doc) {
  return doc.source.width() == doc.drawing.width() && doc.source.height() == doc.drawing.height();
}

LivePreview::LivePreview() : picture(kPreviewSide, kPreviewSide) { outline(); }

void LivePreview::centreOn(const Raster& source) {
  // A source 1000 wide gives X = 400, which centres the 200-wide crop; Y is left as it was.
  X = source.width() <= kPreviewSide ? 0 : source.width() / 2 - 100;
  CopyRect(picture, Rect{1, 1, 198, 198}, source, Rect{X, Y, X + 199, Y + 199});
  // Each pass paints one more row or column on all four sides, giving a frame two pixels thick.
  for (int i = 0; i < 2; ++i) {
    FillRect(picture, Rect{i, 0, i + 1, kPreviewSide}, kBlack);
    FillRect(picture, Rect{kPreviewSide - 1 - i, 0, kPreviewSide - i, kPreviewSide}, kBlack);
    FillRect(picture, Rect{0, i, kPreviewSide, i + 1}, kBlack);
    FillRect(picture, Rect{0, kPreviewSide - 1 - i, kPreviewSide, kPreviewSide - i}, kBlack);
  }
}

void LivePreview::recentre(const Raster& source) {
  // Clearing the last pointer position means a later dragTo without beginDrag measures from 0, 0.
  lastX_ = lastY_ = 0;
  X = source.width() <= kPreviewSide ? 0 : source.width() / 2 - 100;
  // A source 150 high gives Y = 0; a source 600 high gives 200.
  Y = source.height() <= kPreviewSide ? 0 : source.height() / 2 - 100;
  showCrop(source);
}

void LivePreview::showCrop(const Raster& source) {
  // The source rectangle is 199 wide and 199 high, starting at the crop origin.
  CopyRect(picture, Rect{1, 1, 199, 199}, source, Rect{X, Y, X + 199, Y + 199});
}

void LivePreview::beginDrag(int x, int y, RunFlags& flags) {
  // tick declines every tick while this flag stays set, so no render competes with the drag.
  flags.AbortRequested = true;
  dragging_ = true;
  lastX_ = x, lastY_ = y;
}

void LivePreview::clampOrigin(const Raster& source) {
  // Clamping runs low end first, then high end. A source narrower than 200 makes width - 200
  // negative; the later checks then bring X back to 0. For example, width 150 gives min(X, -50),
  // which is then reset to 0.
  X = std::max(X, 0), Y = std::max(Y, 0);
  X = std::min(X, source.width() - kPreviewSide);
  Y = std::min(Y, source.height() - kPreviewSide);
  if (source.width() < kPreviewSide) X = 0;
  if (source.height() < kPreviewSide) Y = 0;
}

int LivePreview::dragTo(int x, int y, const Raster& source, int interval) {
  if (!dragging_) return interval;
  // The origin moves against the pointer: a pointer move of 10 to the right shows source pixels 10
  // further left.
  X -= x - lastX_;
  Y -= y - lastY_;
  clampOrigin(source);
  showCrop(source);
  lastX_ = x, lastY_ = y;
  // Each drag step pushes the next render 100 ms further away, up to 500 ms.
  return RaisedInterval(interval, 500);
}

int LivePreview::endDrag(int interval) {
  dragging_ = false;
  // Ending a drag leaves the interval unchanged unless it is above 700 ms.
  return std::min(interval, 700);
}

bool LivePreview::tick(PreviewEnv& env) {
  // This tick came from a message pump inside a render. It is only noted, and the finishing render
  // re-arms the timer.
  if (rendering_) {
    again_ = true;
    return false;
  }
  // A busy, hidden or aborted tick owes a render only while the window shows.
  if (env.flags.Processing || !env.visible || env.flags.AbortRequested) {
    owed_ = env.visible;
    return false;
  }
  // The painting-brush-frame flag is cleared on every tick that gets this far, even one that then
  // declines.
  env.flags.PaintingBrushFrame = false;
  // A running effect left set by a preview (the emergence effects do this) keeps later ticks from
  // rendering until it is cleared.
  if (env.flags.RunningEffect != 0) {
    owed_ = true;
    return false;
  }
  owed_ = false;
  rendering_ = true;
  // rendering_ is reset on a throw as well. Otherwise every later tick would only set again_ and
  // never render.
  try {
    render(env);
  } catch (...) {
    rendering_ = false;
    throw;
  }
  rendering_ = false;
  // An abort asked for while the render pumped cut it short: what shows is
  // not the render of the settings in force.
  owed_ = env.flags.AbortRequested && env.visible;
  // A tick that was swallowed during the render gets a fresh 100 ms tick, but only when the window
  // supplied a timer callback.
  if (again_ && env.arm) env.arm(100);
  again_ = false;
  return true;
}

void LivePreview::render(PreviewEnv& env) {
  // Whitening first means that, where the source is smaller than 200, the part the crop does not
  // cover stays white.
  FillRect(picture, Rect{1, 1, 199, 199}, kWhite);
  showCrop(env.doc.source);
  if (env.repaint) env.repaint();
  if (env.pump) env.pump();
  EffectSettings& s = env.settings;
  // Merge needs equal sizes. Otherwise the settings themselves are switched to code 14, so the
  // window shows that code too.
  if (s.EffectIndex == 13 && !MergeAvailable(env.doc)) s.EffectIndex = 14;
  const int code = s.EffectIndex;
  // An unknown effect loads no slots, code 19 loads two, and every other code loads all of them
  // from its stored values.
  const int slots = !s.knownEffect() ? 0 : code == 19 ? 2 : kSlotCount;
  for (int slot = 0; slot < slots; ++slot) s.setParam(slot, s.EffectParams[code][slot]);
  if (env.layoutCode) env.layoutCode();

  auto repaint = [&](const Raster&) {
    if (env.repaint) env.repaint();
  };
  // The repaint callback ignores the raster it is given and shows the whole picture.
  RunContext ctx{true, s, env.flags, env.store, env.doc.average, env.progress, globalRandom(), env.pump, repaint, {}};
  // The routines read the picture as it now is, frame included. out starts as a fresh 200 x 200
  // raster.
  Raster crop = picture, out(kPreviewSide, kPreviewSide);
  // The seed is taken before the render draws from the generator, so the same crop can be rendered
  // again identically.
  renderSeed_ = ctx.random.seed;
  // A code with no entry in the render table shows white.
  if (!RenderPreview(code, crop, out, PreviewPictures{env.doc.source, env.doc.drawing, X, Y}, ctx))
    out.fill(kWhite);
  // Only the inner 198 x 198 is copied back, so whatever the routine drew in the frame region is
  // dropped.
  CopyRect(picture, Rect{1, 1, 198, 198}, out, Rect{1, 1, 198, 198});
  // Code 0 is softened once more after the copy back.
  if (code == 0) Soften(picture);
  // Redrawing the outline covers any frame pixels the earlier steps changed.
  outline();
  if (env.repaint) env.repaint();
}

void LivePreview::outline() {
  Canvas c(picture);
  // Inset 1 draws the square from 1 to 198, and inset 0 the one from 0 to 199.
  for (int inset : {1, 0}) {
    const int far = kPreviewSide - 1 - inset;
    c.moveTo(inset, inset);
    c.lineTo(far, inset);
    c.lineTo(far, far);
    c.lineTo(inset, far);
    c.lineTo(inset, inset);
  }
}

}  // namespace ol
