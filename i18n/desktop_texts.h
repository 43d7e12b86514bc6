#pragma once
// The few texts that the desktop conventions add to the language tables:
// a batch run with nothing listed, the output format of a batch, the reason
// why printing is greyed, the question about an unsaved drawing at quitting
// with its buttons (Cancel is the tables' own), the wallpaper left unset. One set per interface
// language, English for a name it does not know.
#include <string>

namespace ol {

struct DesktopTexts {
  const char* noFilesToProcess;
  const char* batchOutputFormat;  // followed by the formats, "JPEG, PNG, BMP"
  const char* noPrinter;
  const char* quitQuestion;
  const char* save;
  const char* discard;
  // The wallpaper file %1 written, but not set: no known desktop, or its command %2 failed.
  const char* wallpaperNoDesktop;
  const char* wallpaperFailed;
};

const DesktopTexts& DesktopTextsFor(const std::string& languageName);

}  // namespace ol
