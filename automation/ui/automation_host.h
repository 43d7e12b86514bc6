#pragma once
// What the batch and script windows ask of the main window that hosts them.
#include <QWidget>

#include "app/program.h"
#include "i18n/language_table.h"
#include "kit/ui/platform_timer.h"

namespace ol::ui {

class TForm4;

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  virtual QWidget& widget() = 0;
  virtual Program& program() = 0;
  virtual const LanguageTable& texts() const = 0;
  // The effect timer.
  virtual PlatformTimer& Timer1() = 0;
  virtual void refreshPictures() = 0;
  virtual void showOpenedPictures() = 0;
  virtual void Rotateleft1Click() = 0;
  virtual void Rotateright1Click() = 0;
  virtual void setRotateShortcuts(bool on) = 0;
  virtual void setSaveInProgressEnabled(bool on) = 0;
  virtual void showBusyAnimation(bool on) = 0;
  virtual TForm4* parametersWindow() const = 0;
};

}  // namespace ol::ui
