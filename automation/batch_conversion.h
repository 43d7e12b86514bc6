#pragma once
// Batch conversion: one effect with one set of parameters applied to a list
// of picture files, each drawing saved into an output folder. The batch
// window owns the model in the running program.
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"

namespace ol {

inline constexpr char kBatchOutputPrefix[] = "Ombrelucidor - ";
inline constexpr int kBatchJpegQuality = 90;
// The effect timer's interval for each file, and the delayed close.
inline constexpr int kBatchRenderTimerMs = 100;
inline constexpr int kBatchCloseDelayMs = 1000;

struct BatchModel {
  std::vector<std::string> Files;  // full names, duplicates allowed
  std::string OutputDirectory;     // empty: the current folder
  bool Overwrite = false;
  bool BatchCancelled = false;
  // Set by Cancel and by closing the window; the delayed close clears
  // BatchCancelled, but a run still in progress must see the stop.
  bool RunStopped = false;

  bool stopped() const { return BatchCancelled || RunStopped; }
  // Cancel: the running effect stops at its next abort poll, the file loop
  // at its next check.
  void Cancel(RunFlags& flags);
};

// The output folder, then the prefix, then the source's file name; a folder
// typed without its closing separator gets one.
std::string BatchOutputName(const std::string& folder, const std::string& fileName);

// Decodes by the extension (.jpg/.jpeg JPEG, .png PNG, anything else BMP)
// and makes the picture source and drawing at natural size. Raises on a
// file that cannot be decoded, changing nothing. No history record; the
// resolution is kept.
void OpenBatchImage(Program& program, const std::string& fileName);

// Writes the drawing in the format of the output name's extension. An
// existing file is replaced only with `overwrite`; returns false when it
// was skipped.
bool SaveBatchImage(const Raster& drawing, const std::string& outputName, bool overwrite);

struct BatchHooks {
  // The drawing-parameters window, modal on the first picture.
  std::function<void()> chooseEffect;
  // Runs the current effect on the drawing; returns once it has ended.
  std::function<void()> render;
  // Makes the item the list's current and only selected one.
  std::function<void(int)> selectItem;
  std::function<void()> pump;
  // Shows a file just opened as source and drawing; may be empty.
  std::function<void()> opened;
};

enum class BatchEnd { Busy, EmptyList, Finished, Cancelled };

// "Process": the files listed when it starts, each opened, rendered and
// saved. The list is emptied at the end and on cancel; an error passes on
// with the list kept.
BatchEnd RunBatch(Program& program, BatchModel& model, const BatchHooks& hooks);

}  // namespace ol
