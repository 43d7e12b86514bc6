#pragma once
// The script window's texts in a language: caption, menus, the operations
// menu, the new-script question, the grid's header and the run button.
#include <string>

#include "i18n/language_table.h"

namespace ol {

struct ScriptWindowTexts {
  std::string caption, Newscript1, Loadscript1, Savescript1;
  std::string Addcurrenteffect1, Storeleftpanelimage1, Storerightpanelimage1;
  std::string Retrievestoredimagetoleftpanel1, Retrievestoredimagetorightpanel1, Swapleftandrightimages1;
  std::string Restoresourceimage1, Resizesourceimage1, Resizerightpanelimage1, Rotateright1, Rotateleft1;
  std::string Automaticcontrast1, Deleteline1, Insertline1;
  std::string NewScriptPrompt, action, SpeedButton1;
};

ScriptWindowTexts ScriptTexts(const LanguageTable& table);

}  // namespace ol
