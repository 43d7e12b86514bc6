#pragma once
// The pictures the program carries: made by resources/generate at build
// time, stored as PNG files named here, embedded in the executable.
#include <array>
#include <string_view>

namespace ol {

enum class PictureId {
  BrushAtlas,
  HatchTiles,
  PencilTones,
  PaperTextures,
  OldPaper,
  CustomBrush,
  WatercolourTexture,
  ImpastoTexture,
  PencilStrip,
  PencilStamp,
  StartupPicture,
  RetouchTip,
};
constexpr int kPictureCount = 12;

constexpr std::array<std::string_view, kPictureCount> kPictureNames{
    "brush_atlas",     "hatch_tiles",     "pencil_tones", "paper_textures", "old_paper",      "custom_brush",
    "watercolour_texture", "impasto_texture", "pencil_strip", "pencil_stamp", "startup_picture", "retouch_tip"};

constexpr std::string_view PictureName(PictureId id) { return kPictureNames[int(id)]; }

}  // namespace ol
