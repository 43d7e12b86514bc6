/*
 * Brings a new picture into the document from a named file, the open dialog, the clipboard, a
 * dropped file or a download. Each path sets the source, decides whether the drawing becomes a
 * copy of it, and records source then drawing in the history. The drawing snapshot is marked kept
 * when it is a fresh copy of an outside picture.
 */
#include "app/picture_input.h"

#include <algorithm>

#include "app/save_names.h"
#include "platform/imageio/imageio.h"
#include "raster/jpeg_resolution.h"

namespace ol {

namespace {

bool IsJpegName(const std::string& fileName) {
  std::string ext = LowerExtension(fileName);
  return ext == ".jpg" || ext == ".jpeg";
}

void RecordBoth(Program& program) {
  program.history.SaveToHistory(kHistorySource, program.doc);
  program.history.SaveToHistory(kHistoryDrawing, program.doc, program.pipeline.effectListText());
}

void MakeDrawingACopy(Document& doc) {
  doc.drawing = doc.source;
  doc.ResultIsSourceCopy = true;
  doc.EffectName.clear();
}

}  // namespace

// The result includes the dot. "dir/photo.JPG" gives ".jpg", while "a.b/file" and a name with no
// dot give an empty string.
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
  // The abort request is set even when the extension is refused.
  program.flags.AbortRequested = true;
  if (!IsPictureExtension(fileName)) return false;
  Document& doc = program.doc;
  doc.source = imageio::ReadPicture(fileName);
  doc.OpenDialogFile = fileName;
  MakeDrawingACopy(doc);
  doc.StatusName = fileName;
  RecordBoth(program);
  program.history.markDrawingKept();
  return true;
}

void OpenPicture(Program& program, const std::optional<std::string>& chosen) {
  Document& doc = program.doc;
  if (chosen) {
    // The density is read only from JPEG names; other types get kDefaultDpi.
    int dpi = IsJpegName(*chosen) ? ReadJpegDensity(*chosen) : kDefaultDpi;
    Raster picture = imageio::ReadPicture(*chosen);
    doc.source = std::move(picture);
    doc.drawing = doc.source;
    doc.Dpi = dpi;
    doc.OpenDirectory = FolderOf(*chosen);
    doc.OpenDialogFile = *chosen;
    doc.ImageName = FileNameOf(*chosen);
    doc.StatusName = doc.ImageName;
  }
  // Without a chosen file, the current pictures are recorded again as they stand.
  program.history.SaveToHistory(kHistorySource, doc);
  doc.EffectName.clear();
  doc.ResultIsSourceCopy = true;
  program.history.SaveToHistory(kHistoryDrawing, doc);
  if (chosen) program.history.markDrawingKept();
}

void PastePicture(Program& program, std::optional<Raster> clipboard) {
  Document& doc = program.doc;
  if (clipboard) {
    doc.source = std::move(*clipboard);
    doc.ImageName = kUnnamedImage;
    doc.EffectName.clear();
  }
  // A pasted picture of the drawing's exact size keeps the drawing. Any other size replaces the
  // drawing with a copy, and only that copy is marked kept.
  bool sameSize = doc.source.width() == doc.drawing.width() && doc.source.height() == doc.drawing.height();
  if (!sameSize) MakeDrawingACopy(doc);
  doc.StatusName = doc.ImageName;
  RecordBoth(program);
  if (!sameSize) program.history.markDrawingKept();
}

void DropFile(Program& program, const std::string& fileName) {
  // The current source is recorded before loading, and LoadImageFile then records both pictures
  // again.
  program.history.SaveToHistory(kHistorySource, program.doc);
  LoadImageFile(program, fileName);
  // The names are set after the recording, so the snapshots keep the names that were set before.
  program.doc.ImageName = kUnnamedImage;
  program.doc.StatusName = kUnnamedImage;
}

void InstallDownloaded(Program& program, Raster picture) {
  program.flags.AbortRequested = true;
  Document& doc = program.doc;
  doc.source = std::move(picture);
  // The drawing becomes a plain copy of the downloaded picture and is marked kept after both are
  // recorded.
  doc.drawing = doc.source;
  doc.StatusName = kUnnamedImage;
  RecordBoth(program);
  program.history.markDrawingKept();
}

}  // namespace ol
