#pragma once
// Pictures arriving by name: the command line, a dropped file.
#include <string>

#include "app/program.h"

namespace ol {

// Lower-cased extension from the last dot, dot included.
std::string LowerExtension(const std::string& fileName);
bool IsPictureExtension(const std::string& fileName);

// Loads a picture file into both panes and records both in the history.
// A file whose extension is not a picture's is ignored: returns false.
bool LoadImageFile(Program& program, const std::string& fileName);

}  // namespace ol
