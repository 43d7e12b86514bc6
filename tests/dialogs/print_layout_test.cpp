/*
 * Tests print-layout arithmetic: orientation from the drawing's shape, the page picture beside the
 * dialog controls, the scaled preview on it, the full-page scale, the printed rectangle in printer
 * dots, dots per pixel and parsing of typed scale text. A portrait page and its landscape swap are
 * shared, and degenerate inputs must throw PlatformError or give no value.
 */
#include "dialogs/print_layout.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace ol {
namespace {

// The first two fields are the page width and height that the ratio comments divide.
constexpr PrinterPage kPortrait{4800, 6800, 6, 6};
constexpr PrinterPage kLandscape{6800, 4800, 6, 6};

// Rect keeps right and bottom, so width and height are derived and checked in their place.
void ExpectRect(Rect r, int left, int top, int width, int height) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.width(), width);
  EXPECT_EQ(r.height(), height);
}

TEST(PrintLayout, OrientationFollowsTheDrawing) {
  EXPECT_EQ(OrientationForDrawing(1200, 800), PrintOrientation::Landscape);
  EXPECT_EQ(OrientationForDrawing(800, 1200), PrintOrientation::Portrait);
  // A square drawing counts as portrait.
  EXPECT_EQ(OrientationForDrawing(500, 500), PrintOrientation::Portrait);
}

TEST(PrintLayout, PagePictureKeepsThePageRatioRightOfTheControls) {
  // R = 6800 * 100 div 4800 = 141; landscape R = 70.
  ExpectRect(PagePictureRect(kPortrait, PrintOrientation::Portrait, 456, 329), 253, 73, 130, 183);
  // The landscape picture is the portrait one turned, 185 by 130. An all-zero page throws.
  ExpectRect(PagePictureRect(kLandscape, PrintOrientation::Landscape, 456, 329), 225, 99, 185, 130);
  EXPECT_THROW(PagePictureRect(PrinterPage{}, PrintOrientation::Portrait, 456, 329), PlatformError);
}

TEST(PrintLayout, PreviewPlacesTheScaledDrawingOnThePagePicture) {
  // SX = 480, SY = 850: w = (13000 div 480) * 6 = 162, h = (18300 div 850) * 6 = 126.
  ExpectRect(PreviewDrawingRect(kPortrait, 130, 183, 1000, 800, 100, 0, 0), -16, 28, 162, 126);
  // Scale 50 halves the size (162 to 81, 126 to 63), and the offsets shift the corner.
  ExpectRect(PreviewDrawingRect(kPortrait, 130, 183, 1000, 800, 50, 10, -5), 34, 55, 81, 63);
  // A drawing with zero width throws.
  EXPECT_THROW(PreviewDrawingRect(kPortrait, 130, 183, 0, 800, 100, 0, 0), PlatformError);
}

TEST(PrintLayout, FullPageFillsTheLongerSideLessFivePoints) {
  const PrinterPage page{4800, 6800, 6, 6};
  EXPECT_EQ(FullPageScale(page, 1000, 700), 75);   // 4800 * 100 div 6000 - 5
  EXPECT_EQ(FullPageScale(page, 700, 1000), 108);  // 6800 * 100 div 6000 - 5
  // An empty drawing has no full-page scale.
  EXPECT_EQ(FullPageScale(page, 0, 0), std::nullopt);
  // The printed width at that scale.
  EXPECT_EQ(PrintedRect(page, {0, 0, 130, 183}, 1000, 700, 75, 0, 0).width(), 4230);
}

TEST(PrintLayout, PrintedDrawingIsCentredAtNinetyFourPerCentAndMovedByTheOffsets) {
  // Right and bottom are given, so the picture is 383 − 253 by 256 − 73.
  const Rect picture{253, 73, 383, 256};  // 130 x 183
  // 6 x 500 x 94 % = 2820, 6 x 300 x 94 % = 1692.
  ExpectRect(PrintedRect(kPortrait, picture, 500, 300, 100, 0, 0), 990, 2554, 2820, 1692);
  // 13 picture pixels are 480 dots across, -20 are -743 dots down.
  ExpectRect(PrintedRect(kPortrait, picture, 500, 300, 100, 13, -20), 1470, 1811, 2820, 1692);
  // An empty page picture throws.
  EXPECT_THROW(PrintedRect(kPortrait, {0, 0, 0, 0}, 500, 300, 100, 0, 0), PlatformError);
}

TEST(PrintLayout, DotsPerPixelIsAtLeastOne) {
  // Integer division (600/96 = 6, 1200/96 = 12) with a floor of 1 for 72/96.
  EXPECT_EQ(DotsPerPixel(600, 96), 6);
  EXPECT_EQ(DotsPerPixel(1200, 96), 12);
  EXPECT_EQ(DotsPerPixel(72, 96), 1);
}

TEST(PrintLayout, ScaleTextWithOrWithoutPercentIsClamped) {
  // The percent sign is optional and values are clamped to 5..1000. Empty text, a lone sign, an
  // inner space, letters or a doubled sign throw.
  const std::pair<const char*, int> cases[] = {{"120%", 120}, {"120", 120}, {"3%", 5}, {"5000", 1000}};
  for (auto [text, scale] : cases) EXPECT_EQ(ScaleFromText(text), scale) << text;
  for (const char* bad : {"", "%", "12 %", "abc%", "12%%"})
    EXPECT_THROW(ScaleFromText(bad), PlatformError) << bad;
}

}  // namespace
}  // namespace ol
