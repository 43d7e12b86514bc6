#pragma once
// What the drawing-parameters, frames and retouch-brush windows ask of the
// main window that hosts them.
#include <QWidget>

#include "app/program.h"
#include "app/window_style.h"
#include "i18n/language_table.h"
#include "i18n/shared_messages.h"
#include "kit/ui/platform_timer.h"

namespace ol::ui {

class TForm4;
class TForm9;

class ParameterWindowsHost {
 public:
  virtual ~ParameterWindowsHost() = default;
  virtual QWidget& widget() = 0;
  virtual Program& program() = 0;
  virtual const LanguageTable& texts() const = 0;
  virtual const SharedMessages& messages() const = 0;
  // The effect timer.
  virtual PlatformTimer& Timer1() = 0;
  virtual WindowStyle windowStyle() const = 0;
  virtual void applyWindowStyle(WindowStyle style) = 0;
  virtual void BringForward() = 0;
  virtual void startManualBrush() = 0;
  virtual void endManualBrush() = 0;
  virtual void setDrawingCursor(bool brush) = 0;
  virtual void Sketchit1Click() = 0;
  virtual void Script1Click() = 0;
  virtual TForm4* parametersWindow() const = 0;
  virtual TForm9* textWindow() const = 0;
};

}  // namespace ol::ui
