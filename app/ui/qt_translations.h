#pragma once
// Qt's own texts (the open, save, font, colour and print dialogs, the
// standard buttons, the edit fields' context menus) in the interface
// language, from the system's translations of Qt's base module; English
// where the system has none for that language.
#include <string>

namespace ol::ui {

// The locale whose Qt translations serve a language of the program
// ("French" gives "fr"); empty for English.
std::string QtLocaleOf(const std::string& languageName);

// Replaces the Qt translations loaded before; false when none was found.
bool LoadQtTranslations(const std::string& languageName);

}  // namespace ol::ui
