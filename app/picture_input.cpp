#include "app/picture_input.h"

#include <algorithm>

#include "platform/imageio/imageio.h"

namespace ol {

std::string LowerExtension(const std::string& fileName) {
  auto dot = fileName.rfind('.');
  auto slash = fileName.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = fileName.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

bool IsPictureExtension(const std::string& fileName) {
  std::string ext = LowerExtension(fileName);
  return ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".png";
}

bool LoadImageFile(Program& program, const std::string& fileName) {
  program.flags.AbortRequested = true;
  if (!IsPictureExtension(fileName)) return false;
  Document& doc = program.doc;
  doc.source = imageio::ReadPicture(fileName);
  doc.drawing = doc.source;
  doc.ResultIsSourceCopy = true;
  doc.EffectName.clear();
  program.history.SaveToHistory(kHistorySource, doc);
  program.history.SaveToHistory(kHistoryDrawing, doc);
  return true;
}

}  // namespace ol
