/*
 * Converts a list of picture files with one effect. Each file is decoded by its extension and
 * becomes the program's source and drawing. It is then rendered through caller-supplied hooks and
 * encoded to a prefixed name in the output folder. RunBatch drives the loop and checks the model's
 * stop flags before and after each render; those flags are set from outside while the hooks pump
 * events. A stop empties the file list. A decoding error passes on with the file's name put in
 * front of its message.
 */
#include "automation/batch_conversion.h"

#include <filesystem>

#include "app/picture_input.h"
#include "app/save_names.h"
#include "platform/errors.h"
#include "platform/imageio/imageio.h"

namespace ol {

namespace {

imageio::Format FormatByExtension(const std::string& fileName) {
  const std::string ext = LowerExtension(fileName);
  if (ext == ".jpg" || ext == ".jpeg") return imageio::Format::Jpeg;
  if (ext == ".png") return imageio::Format::Png;
  // Any other extension, or none, is treated as BMP, for reading and for writing alike.
  return imageio::Format::Bmp;
}

std::vector<std::uint8_t> EncodeByExtension(const Raster& drawing, const std::string& outputName) {
  switch (FormatByExtension(outputName)) {
    case imageio::Format::Jpeg:
      return imageio::EncodeJpeg(drawing, kBatchJpegQuality);
    case imageio::Format::Png:
      // PNG output holds RGB channels only.
      return imageio::EncodePng(drawing, imageio::PngChannels::Rgb);
    default:
      return imageio::EncodeBmp(drawing);
  }
}

// The message of a file that cannot be decoded says which file of the list it is.
Raster DecodeNamingTheFile(const std::string& fileName) {
  std::vector<std::uint8_t> bytes = imageio::ReadFileBytes(fileName);
  try {
    return imageio::DecodeAs(FormatByExtension(fileName), bytes);
  } catch (const PlatformError& e) {
    // The error kind is kept and only the message changes, so callers can still tell the kind of
    // failure apart.
    throw PlatformError(e.kind(), fileName + ": " + e.what());
  }
}

void OpenAsCurrent(Program& program, const std::string& fileName, const BatchHooks& hooks) {
  OpenBatchImage(program, fileName);
  program.doc.ImageName = program.doc.StatusName = fileName;
  program.doc.OpenDialogFile = fileName;
  if (hooks.opened) hooks.opened();
}

}  // namespace

void BatchModel::Cancel(RunFlags& flags) {
  flags.AbortRequested = true;
  BatchCancelled = true;
  RunStopped = true;
}

std::string BatchOutputName(const std::string& folder, const std::string& fileName) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  return prefix + kBatchOutputPrefix + FileNameOf(fileName);
}

void OpenBatchImage(Program& program, const std::string& fileName) {
  // Decoding comes first, so a failing file raises before the document is touched.
  Raster picture = DecodeNamingTheFile(fileName);
  Document& doc = program.doc;
  program.pipeline.view.setZoom(100);
  doc.source = std::move(picture);
  // The drawing starts out equal to the source, and the result size follows it.
  doc.drawing = doc.source;
  doc.ResultWidth = doc.source.width();
  doc.ResultHeight = doc.source.height();
  program.pipeline.view.setZoom(100);
  program.pipeline.view.centerImages();
}

bool SaveBatchImage(const Raster& drawing, const std::string& outputName, bool overwrite) {
  // A skipped existing file returns false. RunBatch ignores this result, so a skip never ends the
  // run.
  if (!overwrite && std::filesystem::exists(outputName)) return false;
  imageio::WriteFileBytes(outputName, EncodeByExtension(drawing, outputName));
  return true;
}

BatchEnd RunBatch(Program& program, BatchModel& model, const BatchHooks& hooks) {
  // A run already processing returns Busy before the model is touched.
  if (program.flags.Processing) return BatchEnd::Busy;
  if (model.Files.empty()) return BatchEnd::EmptyList;
  // RunStopped and the abort flag are reset, but BatchCancelled is left as it is. A cancel that
  // has not yet been cleared therefore stops this run at its first check.
  model.RunStopped = false;
  program.flags.AbortRequested = false;
  Document& doc = program.doc;
  // The first file is opened before the effect is chosen, so the parameters window works on it.
  // The loop then skips reopening it when i is 0.
  OpenAsCurrent(program, model.Files[0], hooks);
  hooks.chooseEffect();
  auto cancelled = [&] {
    if (!model.stopped()) return false;
    model.Files.clear();
    return true;
  };
  // The loop walks a copy, so emptying model.Files on a stop cannot disturb it.
  const std::vector<std::string> files = model.Files;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (cancelled()) return BatchEnd::Cancelled;
    hooks.selectItem(int(i));
    if (i > 0) OpenAsCurrent(program, files[i], hooks);
    hooks.render();
    // This check follows the render, so a stop during the render skips saving that file.
    if (cancelled()) return BatchEnd::Cancelled;
    hooks.pump();
    // The drawing saved is the document's live drawing, as the render left it.
    SaveBatchImage(doc.drawing, BatchOutputName(model.OutputDirectory, files[i]), model.Overwrite);
    doc.OpenDialogFile = files[i];
  }
  if (cancelled()) return BatchEnd::Cancelled;
  model.Files.clear();
  return BatchEnd::Finished;
}

}  // namespace ol
