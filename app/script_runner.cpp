/*
 * Runs a script held in the grid against the program's models. A row is either a picture operation
 * that acts on the document directly, or an effect step that selects an effect, sets its sliders
 * and draws through the pipeline's timer tick. The hooks keep the runner apart from the windows,
 * and the constructor fills them with versions that work on the models alone. run copies the
 * source, suspends the frame, text and texture options, and walks the rows until one aborts. It
 * then applies those options in a single finishing draw and restores the source; ScriptRunEnd
 * gives the options and windows back on any early exit.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cctype>

#include "app/picture_edits.h"
#include "raster/resample.h"

namespace ol {

namespace {

constexpr int kFrameTextureTextRow = 32;
constexpr int kPreviewSize = 200;

// Only side's characters are lowered, so name must be in lower case; the lengths must match, so
// Left matches but lefty does not.
bool SameSide(const std::string& side, const char* name) {
  return std::equal(side.begin(), side.end(), name, name + std::char_traits<char>::length(name),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Gives the windows and the options back when a run ends early.
struct ScriptRunEnd {
  std::function<void()> onEarlyEnd;
  bool complete = false;
  // Runs on an aborted return and on an exception alike.
  ~ScriptRunEnd() {
    if (!complete) onEarlyEnd();
  }
};

}  // namespace

ScriptRunner::ScriptRunner(Program& program, ScriptGrid& grid) : program_(program), grid_(grid) {
  hooks.pump = [this] { program_.pipeline.pump(); };
  hooks.showStep = [this](int row) { grid_.Row = row; };
  hooks.switchEffect = [this] { program_.settings.switchEffect(); };
  hooks.setSlider = [this](int slot, int value) { program_.settings.setParam(slot, value); };
  hooks.drawAndWait = [this](bool) {
    // The flag is cleared first because run raised it, and a tick that sees it set returns without
    // drawing. A stop confirmed during the tick sets it again, and the step is then reported
    // aborted.
    program_.flags.AbortRequested = false;
    program_.pipeline.EffectTimerTick();
    return !program_.flags.AbortRequested;
  };
  hooks.rotate = [this](int angle) { RotateBoth(program_.doc, angle); };
  hooks.setOption = [this](SuspendedOption option, bool on) {
    EffectSettings& s = program_.settings;
    (option == SuspendedOption::Frame  ? s.AddFrame
     : option == SuspendedOption::Text ? s.AddText
                                       : s.Texture) = on;
  };
  hooks.setPreviewOrigin = [](int, int) {};
  hooks.picturesChanged = [] {};
  hooks.beginRun = [] {};
  hooks.endRun = [](bool) {};
}

bool ScriptRunner::run() {
  // With the flag raised, an effect timer tick during this pump returns without drawing.
  program_.flags.AbortRequested = true;
  hooks.pump();
  running_ = true;
  aborted_ = false;
  hooks.beginRun();
  Raster sourceCopy = program_.doc.source;
  const EffectSettings& s = program_.settings;
  // Kept so that setOptions touches only the options that were on; options that were already off
  // stay off throughout.
  suspended_ = {s.AddFrame, s.AddText, s.Texture};
  setOptions(false);
  ScriptRunEnd end{[this] {
    setOptions(true);
    hooks.endRun(false);
    running_ = false;
  }};
  for (int row = 0; row < grid_.RowCount() && !aborted_; ++row)
    if (grid_.isStep(row)) runStep(row, sourceCopy);
  // On abort the finishing options and the source restore are skipped; the guard turns the options
  // back on and ends the run as incomplete.
  if (aborted_) return false;
  applyFinishingOptions();
  RestoreSourceBitmap(sourceCopy);
  hooks.picturesChanged();
  end.complete = true;
  hooks.endRun(true);
  running_ = false;
  return true;
}

void ScriptRunner::runStep(int row, const Raster& sourceCopy) {
  hooks.showStep(row);
  int code = grid_.number(kActionColumn, row);
  // Codes from kFirstOperationCode up are picture operations. Below that, 0 to kEffectCount-1
  // select that effect's row, and any other code selects the frame, texture and text row 32.
  if (code >= kFirstOperationCode) {
    runOperation(code, row, sourceCopy);
    return hooks.picturesChanged();
  }
  bool effect = code >= 0 && code < kEffectCount;
  program_.settings.selectRow(effect ? EffectSettings::RowOfCode(code) : kFrameTextureTextRow);
  hooks.switchEffect();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::string& value = grid_.cell(slot + 1, row);
    // Column slot+1 feeds slider slot; an empty cell leaves that slider at its current value.
    if (!value.empty()) hooks.setSlider(slot, grid_.number(slot + 1, row));
  }
  hooks.pump();
  aborted_ = !hooks.drawAndWait(true);
}

void ScriptRunner::runOperation(int code, int row, const Raster& sourceCopy) {
  auto value = [&](int col) { return grid_.number(col, row); };
  Document& doc = program_.doc;
  switch (code) {
    case kResizeSourceStep:
      return resizeleftimage(value(1), value(2));
    case kAutomaticContrastStep:
      return automaticContrast();
    case kRotateLeftStep:
      return hooks.rotate(-90);
    case kRotateRightStep:
      return hooks.rotate(90);
    case kStoreLeftStep:
      return Storeimage(doc.source);
    case kStoreRightStep:
      return Storeimage(doc.drawing);
    case kRetrieveLeftStep:
      return Retrieveimage("left");
    case kRetrieveRightStep:
      return Retrieveimage("right");
    case kResizeDrawingStep:
      return resizerightimage(value(1), value(2));
    case kSwapStep:
      return swapimages();
    case kRestoreSourceStep:
      return RestoreSourceBitmap(sourceCopy);
    default:
      return;  // unknown operations are skipped
  }
}

void ScriptRunner::setOptions(bool on) {
  for (int i = 0; i < 3; ++i)
    if (suspended_[i]) hooks.setOption(SuspendedOption(i), on);
}

void ScriptRunner::applyFinishingOptions() {
  // When none of the three options was suspended, no swap and no extra draw happen.
  if (std::none_of(suspended_.begin(), suspended_.end(), [](bool on) { return on; })) return;
  setOptions(true);
  // Cleared so that, if the finishing draw raises, the guard's setOptions turns nothing on a
  // second time.
  suspended_ = {};
  swapimages();
  program_.settings.selectRow(kFrameTextureTextRow);
  hooks.switchEffect();
  hooks.pump();
  hooks.drawAndWait(false);
}

// The panes show the changed pictures at once, as each step is taken.
template <class Change>
void ScriptRunner::paneRefresh(Change change) {
  PaneView& view = program_.pipeline.view;
  view.setZoom(100);
  change();
  view.setZoom(100);
  hooks.picturesChanged();
  view.centerImages();
}

void ScriptRunner::resizeleftimage(int width, int height) {
  Document& doc = program_.doc;
  // The zoom is reset even when the size is rejected; a side under 2 pixels returns without
  // resizing or recording anything.
  program_.pipeline.view.setZoom(100);
  if (width < 2 || height < 2) return;
  CheckResizeTarget(width, height);
  hooks.pump();
  Raster resized(width, height);
  SmoothResize(doc.source, resized);
  doc.source = std::move(resized);
  // Centres the preview on the new width: width 600 gives x = 300 - 100 = 200, and any width up to
  // 200 gives 0.
  hooks.setPreviewOrigin(width <= kPreviewSize ? 0 : width / 2 - kPreviewSize / 2, 0);
  // The status name takes the open dialog's file only when there is one; otherwise it keeps its
  // value.
  if (!doc.OpenDialogFile.empty()) doc.StatusName = doc.OpenDialogFile;
  program_.pipeline.view.centerImages();
  program_.history.SaveToHistory(kHistorySource, doc);
}

void ScriptRunner::resizerightimage(int width, int height) {
  Document& doc = program_.doc;
  program_.pipeline.view.setZoom(100);
  if (width < 2 || height < 2) return;
  CheckResizeTarget(width, height);
  hooks.pump();
  Raster resized(width, height);
  SmoothResize(doc.drawing, resized);
  doc.drawing = std::move(resized);
  doc.ResultWidth = width;
  doc.ResultHeight = height;
  program_.pipeline.view.centerImages();
  program_.history.SaveToHistory(kHistoryDrawing, doc, program_.pipeline.effectListText());
}

void ScriptRunner::automaticContrast() {
  struct Busy {
    Program& p;
    // The guard clears the processing flag and the busy cursor even when AutomaticContrast raises.
    explicit Busy(Program& p) : p(p) {
      p.flags.Processing = true;
      p.pipeline.view.setBusyCursor(true);
    }
    ~Busy() {
      p.flags.Processing = false;
      p.pipeline.view.setBusyCursor(false);
    }
  } busy(program_);
  AutomaticContrast(program_);
}

void ScriptRunner::Storeimage(const Raster& picture) { StoredImage = picture; }

void ScriptRunner::Retrieveimage(const std::string& side) {
  if (!StoredImage) return;
  Document& doc = program_.doc;
  bool left = SameSide(side, "left");
  if (!left && !SameSide(side, "right")) return;
  paneRefresh([&] {
    if (left) {
      doc.source = *StoredImage;
      doc.StatusName = doc.ImageName;
    } else {
      doc.drawing = *StoredImage;
      doc.ResultWidth = doc.drawing.width();
      doc.ResultHeight = doc.drawing.height();
    }
  });
  if (left)
    program_.history.SaveToHistory(kHistorySource, doc);
  else
    program_.history.SaveToHistory(kHistoryDrawing, doc, program_.pipeline.effectListText());
}

void ScriptRunner::swapimages() {
  paneRefresh([&] { SwapImages(program_); });
  Document& doc = program_.doc;
  // After the swap, the result size follows the drawing now in place and the effect label is
  // cleared.
  doc.ResultWidth = doc.drawing.width();
  doc.ResultHeight = doc.drawing.height();
  program_.pipeline.view.setEffectLabel("");
}

void ScriptRunner::RestoreSourceBitmap(const Raster& picture) {
  Document& doc = program_.doc;
  paneRefresh([&] {
    // The source gets the given picture and its status name goes back to the picture's name; only
    // the source is recorded.
    doc.source = picture;
    doc.StatusName = doc.ImageName;
  });
  program_.history.SaveToHistory(kHistorySource, doc);
}

}  // namespace ol
