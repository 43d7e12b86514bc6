/*
 * PictureId and kPictureNames are parallel: an enumerator's value is the index of its file name,
 * and PictureName finds the name through that cast. Adding a picture means inserting its
 * enumerator and its name at the same position and raising kPictureCount to match. The array's
 * declared size rejects extra names at compile time, but a missing name would only leave an empty
 * view at the end.
 */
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
  // The frame pictures; the ninth is not among them.
  Frame1,
  Frame2,
  Frame3,
  Frame4,
  Frame5,
  Frame6,
  Frame7,
  Frame8,
  // Frame10 follows Frame8 directly, so its value is 20, which matches "frame10" at index 20
  // below.
  Frame10,
  Frame11,
  Frame12,
  Frame13,
  Frame14,
};
// This is the number of enumerators, 0 through 24, and it bounds both the array and the picture
// tool's loop.
constexpr int kPictureCount = 25;

constexpr std::array<std::string_view, kPictureCount> kPictureNames{"brush_atlas",
                                                                    "hatch_tiles",
                                                                    "pencil_tones",
                                                                    "paper_textures",
                                                                    "old_paper",
                                                                    "custom_brush",
                                                                    "watercolour_texture",
                                                                    "impasto_texture",
                                                                    "pencil_strip",
                                                                    "pencil_stamp",
                                                                    "startup_picture",
                                                                    "retouch_tip",
                                                                    "frame1",
                                                                    "frame2",
                                                                    "frame3",
                                                                    "frame4",
                                                                    "frame5",
                                                                    "frame6",
                                                                    "frame7",
                                                                    "frame8",
                                                                    "frame10",
                                                                    "frame11",
                                                                    "frame12",
                                                                    "frame13",
                                                                    "frame14"};

// int(id) must lie in 0..24. The array lookup does no range check.
constexpr std::string_view PictureName(PictureId id) { return kPictureNames[int(id)]; }

}  // namespace ol
