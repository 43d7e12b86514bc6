/*
 * Checks how frame numbers map to frame picture ids, with numbers out of range falling back to
 * Frame1. It also checks that each realistic frame picture is landscape and has an opening that
 * FindFrameOpening locates. Each margin found must lie between 20 pixels and a quarter of the
 * picture's shorter side, and the centre pixel must count as opening.
 */
#include "settings/frame_settings.h"

#include <gtest/gtest.h>

#include "raster/resource_store.h"
#include "raster/pictured_frame.h"

namespace ol {
namespace {

TEST(FramePictures, NumbersSelectTheirPicturesAndStrayNumbersTheFirst) {
  EXPECT_EQ(RealisticFramePicture(3), PictureId::Frame3);
  EXPECT_EQ(RealisticFramePicture(8), PictureId::Frame10);
  EXPECT_EQ(RealisticFramePicture(12), PictureId::Frame14);
  EXPECT_EQ(ColouredFramePicture(3), PictureId::Frame8);
  EXPECT_EQ(ColouredFramePicture(5), PictureId::Frame7);
  for (int stray : {0, 13, -1}) EXPECT_EQ(RealisticFramePicture(stray), PictureId::Frame1) << stray;
  for (int stray : {0, 6}) EXPECT_EQ(ColouredFramePicture(stray), PictureId::Frame1) << stray;
}

// Every frame picture is landscape with a light opening around the scan's
// start points, and a moulding of some width on each side.
TEST(FramePictures, EveryPictureHasAnOpeningTheScanFinds) {
  // framePicture returns a const reference, so each picture stays held by the store while the loop
  // uses it.
  ResourceStore store;
  for (int number = 1; number <= kRealisticFrames; ++number) {
    const Raster& frame = store.framePicture(RealisticFramePicture(number));
    EXPECT_LT(frame.height(), frame.width()) << number;
    const FrameOpening o = FindFrameOpening(frame);
    for (int margin : {o.left, o.right, o.top, o.bottom}) {
      EXPECT_GT(margin, 20) << number;
      EXPECT_LT(margin, std::min(frame.width(), frame.height()) / 4) << number;
    }
    EXPECT_TRUE(IsOpening(frame.at(frame.width() / 2, frame.height() / 2))) << number;
  }
}

}  // namespace
}  // namespace ol
