#pragma once
// The roads by which a picture becomes the source: the open dialog, a
// dropped file, a paste, a file or a download named on the command line.
// Each decodes first and changes the pictures only once the decode has
// succeeded; a picture that cannot be read raises and changes nothing.
#include <optional>
#include <string>

#include "app/program.h"

namespace ol {

// Lower-cased extension from the last dot, dot included.
std::string LowerExtension(const std::string& fileName);
bool IsPictureExtension(const std::string& fileName);

// Loads a picture file into both panes and records both in the history.
// A file whose extension is not a picture's is ignored: returns false.
bool LoadImageFile(Program& program, const std::string& fileName);

// The open dialog's result: the chosen file, or nullopt after Cancel. A
// JPEG brings its resolution, any other file 72 dpi; Cancel keeps the
// pictures, their name and their resolution but still records both.
void OpenPicture(Program& program, const std::optional<std::string>& chosen);

// A paste: the clipboard's picture, or nullopt when it holds none. A
// picture of exactly the drawing's size replaces only the source.
void PastePicture(Program& program, std::optional<Raster> clipboard);

// A file dropped on the source pane: records the source first; the picture
// arrives unnamed.
void DropFile(Program& program, const std::string& fileName);

// The command line's download, once fetched.
void InstallDownloaded(Program& program, Raster picture);

}  // namespace ol
