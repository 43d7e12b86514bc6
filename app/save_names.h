#pragma once
// File names of the save commands: the names proposed in the save dialog,
// the extension rules applied to the name chosen, and path parts.
#include <string>

namespace ol {

enum class SaveFormat { Jpeg = 1, Png = 2, Bmp = 3 };  // the save dialog's filter index

// "Ombrelucidor image.jpg" for an unnamed picture, else holiday.png gives
// holiday_Ombrelucidor.jpg.
std::string DefaultSaveName(const std::string& imageName);
// The name proposed while an effect paints, with the progress percentage:
// "Ombrelucidor 45 holiday.jpg", or "Ombrelucidor image 45.jpg" unnamed.
std::string WorkInProgressName(const std::string& imageName, int percent);
// JPEG and PNG append their extension unless the name's last four
// characters, lower-cased, already are it; BMP keeps the name as chosen.
std::string SaveTargetName(const std::string& chosen, SaveFormat format);
// What the save dialog returns for a typed name: a file name without any
// extension gets the chosen type's (".jpg", ".png", ".bmp").
std::string DialogSaveName(const std::string& typed, SaveFormat format);

std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace ol
