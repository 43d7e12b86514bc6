/*
 * Checks how a picture becomes a custom brush tip, and how loading and resetting the brush change
 * the resource store and settings. The tip is a white square 142 hundredths of the longer side
 * across, with the picture centred in it. For example, a 100 x 50 picture gives a 142-pixel square
 * with the picture at columns 21 to 120 and rows 46 to 95.
 */
#include "i18n/custom_brush.h"

#include <gtest/gtest.h>

#include <fstream>

#include "resources/embedded_pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// Writes the bytes to a temporary file and returns its path.
std::string WriteFile(const std::string& name, std::span<const std::uint8_t> bytes) {
  std::string path = test::TempPath(name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

TEST(CustomBrush, TipCentresThePictureOnAWhiteSquare) {
  Raster picture(100, 50);
  picture.fill(kBlack);
  Raster tip = CustomBrushTip(picture);
  ASSERT_EQ(tip.width(), 142);
  ASSERT_EQ(tip.height(), 142);
  EXPECT_EQ(tip.at(21, 46), kBlack);
  EXPECT_EQ(tip.at(120, 95), kBlack);
  // One pixel outside each edge of the picture is white.
  for (auto [x, y] : {std::pair{20, 46}, {21, 45}, {121, 95}, {120, 96}}) EXPECT_EQ(tip.at(x, y), kWhite);
}

TEST(CustomBrush, AHugePictureIsReducedBeforeItBecomesATip) {
  Raster picture(4000, 1000);
  picture.fill(kBlack);
  Raster tip = CustomBrushTip(picture);
  ASSERT_EQ(tip.width(), kCustomBrushMaxSide * 142 / 100);
  ASSERT_EQ(tip.height(), tip.width());
  // The centre is black, but a point above the short, reduced band is white.
  EXPECT_EQ(tip.at(710, 710), kBlack);
  EXPECT_EQ(tip.at(710, 100), kWhite);
}

// Sides past 2147483 pixels would overflow 32 bits when reduced.
TEST(CustomBrush, AnOverlongSideIsReducedIn64Bits) {
  Raster tall(1, 2147484);
  Raster tip = CustomBrushTip(tall);
  EXPECT_EQ(tip.width(), kCustomBrushMaxSide * 142 / 100);
  EXPECT_EQ(tip.height(), tip.width());
}

TEST(CustomBrush, LoadReplacesTheTipAndResetOnlyStopsUsingIt) {
  ResourceStore store;
  EffectSettings settings;
  std::string path = WriteFile("tip.png", EmbeddedPicture(PictureId::CustomBrush));
  EXPECT_EQ(store.customBrush().width(), 64);
  std::string folder = LoadCustomBrush(path, store, settings);
  // The returned folder is the path less its 7-character file name, keeping the trailing
  // separator.
  EXPECT_EQ(folder, path.substr(0, path.size() - 7));
  EXPECT_EQ(store.customBrush().width(), 90);
  EXPECT_TRUE(settings.CustomBrush);
  // Reset reports true only while the brush is in use, and it leaves the loaded tip in the store.
  EXPECT_TRUE(ResetCustomBrush(settings));
  EXPECT_FALSE(settings.CustomBrush);
  EXPECT_FALSE(ResetCustomBrush(settings));
  EXPECT_EQ(store.customBrush().width(), 90);
}

TEST(CustomBrush, AFileThatCannotBeReadKeepsTheOldBrush) {
  ResourceStore store;
  EffectSettings settings;
  const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  struct Case {
    std::string path;
    ErrorKind kind;
  };
  for (const Case& c : {Case{WriteFile("junk.png", junk), ErrorKind::BadPicture},
                        Case{test::TempPath("missing.png"), ErrorKind::FileNotFound}}) {
    try {
      LoadCustomBrush(c.path, store, settings);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
    }
    // A failed load leaves the 64-pixel default brush in place and the setting off.
    EXPECT_EQ(store.customBrush().width(), 64);
    EXPECT_FALSE(settings.CustomBrush);
  }
}

}  // namespace
}  // namespace ol
