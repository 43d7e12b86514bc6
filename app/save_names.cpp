/*
 * Builds the names the save commands propose and apply, working on the text alone with '/' as the
 * only separator.
 */
#include "app/save_names.h"

#include <algorithm>
#include <cctype>

#include "app/document.h"

namespace ol {

namespace {

bool IsUnnamed(const std::string& imageName) { return imageName.empty() || imageName == kUnnamedImage; }

// Only the part after the last slash is searched, so a dot in a folder name does not count.
bool HasExtension(const std::string& name) { return FileNameOf(name).find('.') != std::string::npos; }

// The usual names end in a dot and three letters; those four go.
std::string WithoutExtension(const std::string& name) {
  // holiday.png gives holiday; a name shorter than four characters is kept as it is.
  return HasExtension(name) && name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
}

bool EndsWithLowered(const std::string& name, const std::string& ext) {
  // Only the tail is lower-cased, so ext must be passed in lower case: PIC.JPG ends with .jpg.
  if (name.size() < ext.size()) return false;
  std::string tail = name.substr(name.size() - ext.size());
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ext;
}

}  // namespace

std::string DefaultSaveName(const std::string& imageName) {
  if (IsUnnamed(imageName)) return std::string(kUnnamedImage) + ".jpg";
  return WithoutExtension(imageName) + "_Ombrelucidor.jpg";
}

std::string WorkInProgressName(const std::string& imageName, int percent) {
  std::string p = std::to_string(percent);
  if (IsUnnamed(imageName)) return std::string(kUnnamedImage) + " " + p + ".jpg";
  return "Ombrelucidor " + p + " " + WithoutExtension(imageName) + ".jpg";
}

std::string SaveTargetName(const std::string& chosen, SaveFormat format) {
  switch (format) {
    case SaveFormat::Jpeg: return EndsWithLowered(chosen, ".jpg") ? chosen : chosen + ".jpg";
    case SaveFormat::Png: return EndsWithLowered(chosen, ".png") ? chosen : chosen + ".png";
    case SaveFormat::Bmp: break;
  }
  return chosen;
}

std::string DialogSaveName(const std::string& typed, SaveFormat format) {
  // An empty name, a name ending in a slash, or one whose file part already has a dot is returned
  // unchanged.
  if (HasExtension(typed) || FileNameOf(typed).empty()) return typed;
  switch (format) {
    case SaveFormat::Jpeg: return typed + ".jpg";
    case SaveFormat::Png: return typed + ".png";
    case SaveFormat::Bmp: break;
  }
  return typed + ".bmp";
}

std::string FolderOf(const std::string& path) {
  // a/b/c.jpg gives a/b, /c.jpg gives /, and a bare name gives an empty folder.
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ol
