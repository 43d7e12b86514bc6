/*
 * Encodes the drawing in the save dialog's chosen format and writes the bytes to the path; all
 * encoding happens before anything is written.
 */
#include "app/picture_output.h"

#include "platform/imageio/imageio.h"
#include "raster/jpeg_resolution.h"

namespace ol {

std::vector<std::uint8_t> EncodeForSave(const Raster& drawing, SaveFormat format, int dpi) {
  // An empty drawing raises before any encoder runs, so no file is touched.
  if (drawing.empty()) raiseFailure("There is no drawing to save");
  switch (format) {
    case SaveFormat::Jpeg: {
      std::vector<std::uint8_t> jpeg = imageio::EncodeJpeg(drawing, kSaveJpegQuality);
      WriteJpegDensity(jpeg, dpi);
      return jpeg;
    }
    case SaveFormat::Png: return imageio::EncodePng(drawing, imageio::PngChannels::Rgba);
    // BMP leaves the switch and takes the fallback encoder below.
    case SaveFormat::Bmp: break;
  }
  return imageio::EncodeBmp(drawing);
}

void SaveDrawing(const Raster& drawing, const std::string& path, SaveFormat format, int dpi) {
  imageio::WriteFileBytes(path, EncodeForSave(drawing, format, dpi));
}

}  // namespace ol
