#pragma once
// The main window's texts, taken from a language table by line number:
// menu captions, toolbar hints, pop-up menus and the drawing's hint.
#include <array>
#include <string>

#include "i18n/language_table.h"

namespace ol {

struct MainWindowTexts {
  // Main menu
  std::string File1, Openpicture1, Savepicture1, Wallpaper1, Imprimer1, Quit1, Changelangage1;
  std::string Edit1, Changewindowstyle1, Resize1, Rotateright1, Rotateleft1, Annuler1, Rtablir1;
  std::string Copy1, Paste1, ModifySourceImage1, Automaticcontrast1, Batchprocessing1, Sketchit1;
  std::string Ajoutdetexte1, About1, About2, Aideenligne1, Unpetitcaf1, Remerciements1, Checkforupdate;
  std::string Script1, Swap1;
  // Running menu
  std::string Canceloperation1, Saveinprogress1;
  // The drawing pane's hint
  std::string DrawingHint;
  // Toolbar hints, icon 1 first
  std::array<std::string, 17> iconHints;
  // "Draw!", for the command that starts the chosen effect
  std::string Draw;
};

MainWindowTexts MainWindowTextsFrom(const LanguageTable& table);

}  // namespace ol
