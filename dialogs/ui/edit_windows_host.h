#pragma once
// What the text, resize and source-modification windows ask of the main
// window that hosts them.
#include <QString>
#include <QWidget>

#include "app/program.h"
#include "i18n/language_table.h"
#include "platform/raster.h"

namespace ol::ui {

class TForm4;

class EditWindowsHost {
 public:
  virtual ~EditWindowsHost() = default;
  virtual QWidget& widget() = 0;
  virtual Program& program() = 0;
  virtual const LanguageTable& texts() const = 0;
  // Records a picture (kind 1 source, 2 drawing) and refreshes undo and redo.
  virtual void SaveToHistory(int kind) = 0;
  virtual void setTypingShortcuts(bool on) = 0;
  virtual void setZoom(int percent) = 0;
  virtual void centerImages() = 0;
  virtual void showDrawing(const Raster& r) = 0;
  virtual void resizesource(int w, int h) = 0;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void sourceModified() = 0;
  virtual void closeSourceModificationWindow() = 0;
  virtual TForm4* parametersWindow() const = 0;
};

}  // namespace ol::ui
