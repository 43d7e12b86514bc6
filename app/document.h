#pragma once
// The main window's pictures and what travels with them: the source (left
// pane), the drawing (right pane), names, resolution and average colour.
#include <string>

#include "platform/raster.h"
#include "raster/average_colour.h"

namespace ol {

inline constexpr char kUnnamedImage[] = "Ombrelucidor image";

struct Document {
  Raster source;
  Raster drawing;
  std::string ImageName = kUnnamedImage;
  std::string EffectName;
  int Dpi = 72;
  // The name part of the status line; each picture road writes its own.
  std::string StatusName = kUnnamedImage;
  // The open dialog's file name (also set by loading a file by name) and
  // its initial folder; the save dialog's folder.
  std::string OpenDialogFile;
  std::string OpenDirectory;
  std::string BrushDirectory;  // the custom brush's folder
  std::string SaveDirectory;
  AverageColour average;
  // The size of the finished drawing, the frame included.
  int ResultWidth = 0, ResultHeight = 0;
  bool ResultIsSourceCopy = true;
  bool ReshowParameters = false;
};

// What the pipeline asks of the two panes; the main window implements it,
// a headless run leaves every call empty.
class PaneView {
 public:
  virtual ~PaneView() = default;
  virtual int zoom() const { return 100; }
  virtual void setZoom(int percent) { (void)percent; }
  virtual void centerImages() {}
  // Repaint the drawing pane with a partial or final result.
  virtual void showDrawing(const Raster& r) { (void)r; }
  virtual void setEffectLabel(const std::string& text) { (void)text; }
  virtual void setPopupMenusEnabled(bool on) { (void)on; }
  // The hourglass while a frame is drawn; off gives the default cursor back.
  virtual void setBusyCursor(bool on) { (void)on; }
  // The moving cover over the drawing while a brushstroke frame is painted.
  virtual void showFrameCover(bool on) { (void)on; }
};

}  // namespace ol
