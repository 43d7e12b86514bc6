/*
 * Each frame number selects a frame picture from its style's own list, with Frame1 as the
 * fallback.
 */
#include "settings/frame_settings.h"

#include <array>

namespace ol {

PictureId RealisticFramePicture(int number) {
  constexpr std::array<PictureId, kRealisticFrames> kPictures{
      PictureId::Frame1,  PictureId::Frame2,  PictureId::Frame3,  PictureId::Frame4,
      PictureId::Frame5,  PictureId::Frame6,  PictureId::Frame7,  PictureId::Frame10,
      PictureId::Frame11, PictureId::Frame12, PictureId::Frame13, PictureId::Frame14};
  // Numbers 8 to 12 map to Frame10 to Frame14. Frame8 belongs only to the coloured list.
  return number >= 1 && number <= kRealisticFrames ? kPictures[number - 1] : PictureId::Frame1;
}

PictureId ColouredFramePicture(int number) {
  constexpr std::array<PictureId, kColouredFrames> kPictures{
      PictureId::Frame1, PictureId::Frame2, PictureId::Frame8, PictureId::Frame6, PictureId::Frame7};
  // Coloured number 3 gives Frame8, and number 4 gives Frame6.
  return number >= 1 && number <= kColouredFrames ? kPictures[number - 1] : PictureId::Frame1;
}

}  // namespace ol
