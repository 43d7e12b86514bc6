#pragma once
// The texts that code shows later (questions, frame names, the texture
// label), copied from the language table when it is applied.
#include <string>

#include "i18n/language_table.h"

namespace ol {

struct SharedMessages {
  std::string MsgOnlineHelp, MsgOverwriteFile, MsgCropImage, MsgStopProcess, MsgUpToDate, MsgNewVersion;
  std::string TextRealisticFrame, TextColoredFrame, TextTexture;
};

SharedMessages SharedMessagesFrom(const LanguageTable& table);

}  // namespace ol
