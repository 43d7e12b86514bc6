/*
 * Tests text measuring, anti-aliased writing and TextOverlay. TextOverlay previews a caption on a
 * drawing: it measures with CanvasFont, places the text by one of ten anchors or by XBar and YBar,
 * and draws it, with a shadow if asked. It keeps what lay underneath, so EraseText and Close
 * restore the drawing exactly, while Apply keeps the text. The fixture is a grey 200 × 120 drawing
 * with a TextTarget that has no frame.
 */
#include "dialogs/text_overlay.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "raster/anti_alias_text.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// A middle grey lets both white text and a black shadow show.
constexpr Bgr kGrey{128, 128, 128};

Raster Grey(int w, int h) {
  Raster r(w, h);
  r.fill(kGrey);
  return r;
}

// The box around every pixel that differs between a and b; empty when none.
Rect ChangedBox(const Raster& a, const Raster& b) {
  // The box starts inverted, so the first differing pixel sets it. With no difference the width
  // stays zero or below.
  Rect box{a.width(), a.height(), 0, 0};
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.at(x, y) == b.at(x, y)))
        box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
  return box;
}

struct TextOverlayTest : ::testing::Test {
  Raster drawing = Grey(200, 120);
  TextOverlay overlay;
  TextTarget target{drawing, 200, 120, 200, 120, false};
  void SetUp() override {
    // Both fonts share a name so the measured and drawn text agree.
    overlay.CanvasFont.Name = overlay.DialogFont.Name = "DejaVu Sans";
    overlay.Text = "Ab";
  }
  TextExtent extent(const std::string& text) const { return MeasureText(overlay.CanvasFont, text); }
};

// Widths add up per character and height depends only on size, even for an unknown family. An
// empty string measures 0, and non-ASCII bytes still give a width.
TEST(FontText, MeasuresGrowWithTheTextAndAnUnknownFontFallsBack) {
  for (const char* name : {"DejaVu Sans", "No Such Font Family"}) {
    Font f{name, 12, 0, 0};
    TextExtent one = MeasureText(f, "A"), two = MeasureText(f, "AA");
    EXPECT_GT(one.width, 0) << name;
    EXPECT_EQ(two.width, 2 * one.width) << name;
    EXPECT_EQ(two.height, one.height) << name;
    f.Size = 24;
    EXPECT_GT(MeasureText(f, "A").height, one.height) << name;
  }
  EXPECT_EQ(MeasureText(Font{"DejaVu Sans", 12, 0, 0}, "").width, 0);
  EXPECT_GT(MeasureText(Font{"DejaVu Sans", 12, 0, 0}, "\xC3\xA9\xFF").width, 0);
}

TEST(WriteAntiAlias, LeavesIntermediateShadesOnlyInsideTheTextArea) {
  Raster canvas(120, 60);
  canvas.fill(kBlack);
  // White on black: every pixel must stay grey-level. Some pixels must be full white and more than
  // 20 must be in-between shades.
  const Font font{"DejaVu Sans", 14, 0, 0xFFFFFF};
  WriteAntiAlias(canvas, font, 10, 5, "Wave ");
  const TextExtent e = MeasureText(font, "Wave ");
  int shades = 0, full = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Bgr p = canvas.at(x, y);
      ASSERT_TRUE(p.r == p.g && p.g == p.b);
      // The allowed area starts at the draw point (10, 5) and is 10 pixels wider than the measured
      // text.
      const bool inside = x >= 10 && x < 10 + e.width + 10 && y >= 5 && y < 5 + e.height;
      if (!inside) {
        ASSERT_EQ(p, kBlack) << x << "," << y;
      }
      shades += p.r > 0 && p.r < 255;
      full += p.r == 255;
    }
  EXPECT_GT(shades, 20);
  EXPECT_GT(full, 0);
}

TEST(WriteAntiAlias, TextPartlyOffTheCanvasIsClipped) {
  Raster canvas(30, 10);
  canvas.fill(kBlack);
  // A negative origin must clip, not skip: some visible pixels still change.
  WriteAntiAlias(canvas, Font{"DejaVu Sans", 20, 0, 0xFFFFFF}, -15, -8, "Wide text ");
  Raster untouched(30, 10);
  untouched.fill(kBlack);
  EXPECT_FALSE(canvas == untouched);
}

// First activation uses size 12, white, bottom-right: x is 200 − 3 − width and y is 120 + 3 −
// height. TextLeft and TextTop sit 1 and 5 before the bar positions, and the shadow leaves black
// pixels.
TEST_F(TextOverlayTest, FirstUseIsWhiteSize12AtTheBottomRightWithAShadow) {
  overlay.FormActivate(target);
  const TextExtent e = extent("Ab");
  EXPECT_EQ(overlay.CanvasFont.Size, 12);
  EXPECT_EQ(overlay.CanvasFont.Color, kTextWhite);
  EXPECT_EQ(overlay.XBar.Position, 200 - 3 - e.width);
  EXPECT_EQ(overlay.YBar.Position, 120 + 3 - e.height);
  EXPECT_EQ(overlay.TextLeft, overlay.XBar.Position - 1);
  EXPECT_EQ(overlay.TextTop, overlay.YBar.Position - 5);
  bool white = false, black = false;
  for (int y = 0; y < drawing.height(); ++y)
    for (int x = 0; x < drawing.width(); ++x) {
      white |= drawing.at(x, y) == kWhite;
      black |= drawing.at(x, y) == kBlack;
    }
  EXPECT_TRUE(white);
  EXPECT_TRUE(black);
}

// Anchors 1 to 9 run left to right, top to bottom. Index 0 lands on the bottom-right spot like 9
// at first use, but PositionIndex still reads 0.
TEST_F(TextOverlayTest, TheTenAnchors) {
  overlay.FormActivate(target);
  const TextExtent e = extent("Ab");
  const int left = 3, centre = (200 - e.width) / 2, right = 200 - 3 - e.width;
  const int top = 3, middle = (120 - e.height) / 2, bottom = 120 + 3 - e.height;
  struct Case {
    int index, x, y;
  };
  const Case cases[] = {{1, left, top},      {2, centre, top},   {3, right, top},   {4, left, middle},
                        {5, centre, middle}, {6, right, middle}, {7, left, bottom}, {8, centre, bottom},
                        {9, right, bottom},  {0, right, bottom}};
  for (const Case& c : cases) {
    overlay.ChoosePosition(target, c.index);
    overlay.Redraw(target);
    EXPECT_EQ(overlay.XBar.Position, c.x) << c.index;
    EXPECT_EQ(overlay.YBar.Position, c.y) << c.index;
    EXPECT_EQ(overlay.PositionIndex, c.index);
  }
}

// The frame insets anchors by half the size difference: (240 − 200) / 2 = 20 and (150 − 120) / 2 =
// 15. Italic right-aligned text is measured with a trailing blank.
TEST_F(TextOverlayTest, AnchorsKeepInsideTheFrameAndRightItalicMeasuresATrailingBlank) {
  Raster framed = Grey(240, 150);
  TextTarget t{framed, 240, 150, 200, 120, true};
  overlay.PositionIndex = 1;
  overlay.FormActivate(t);
  EXPECT_EQ(overlay.XBar.Position, 20 + 3);
  EXPECT_EQ(overlay.YBar.Position, 15 + 3);
  overlay.DialogFont.Style = kFontItalic;
  overlay.ChoosePosition(t, 9);
  overlay.Redraw(t);
  EXPECT_EQ(overlay.XBar.Position, 240 - 23 - extent("Ab ").width);
  EXPECT_EQ(overlay.YBar.Position, 150 - 15 + 3 - extent("Ab").height);
}

// The shadow widens the changed box by one pixel on the right and bottom only.
TEST_F(TextOverlayTest, TheShadowIsTheTextOnePixelRightAndDown) {
  overlay.Shadow = false;
  overlay.FormActivate(target);
  const Rect plain = ChangedBox(drawing, Grey(200, 120));
  overlay.Shadow = true;
  overlay.Redraw(target);
  const Rect shadowed = ChangedBox(drawing, Grey(200, 120));
  ASSERT_GT(plain.width(), 0);
  EXPECT_EQ(shadowed.left, plain.left);
  EXPECT_EQ(shadowed.top, plain.top);
  EXPECT_EQ(shadowed.right, plain.right + 1);
  EXPECT_EQ(shadowed.bottom, plain.bottom + 1);
}

// Positions include -40, off the left edge. After each redraw, erasing a copy must give back the
// untouched picture, and Close must restore it and clear TextShown.
TEST_F(TextOverlayTest, EveryChangeAndCloseRestoreTheDrawingExactly) {
  const Raster picture = test::MakeTestPicture(200, 120);
  drawing = picture;
  overlay.FormActivate(target);
  ASSERT_FALSE(drawing == picture);
  overlay.Text = "Another line";
  overlay.DialogFont.Size = 30;
  overlay.Redraw(target);
  overlay.ChoosePosition(target, 0);
  for (int x : {-40, 150, 199}) {
    overlay.MoveXBar(x);
    overlay.MoveYBar(x / 2);
    overlay.Redraw(target);
    Raster erased = drawing;
    overlay.EraseText(erased);
    EXPECT_EQ(erased, picture) << x;
  }
  overlay.Close(drawing);
  EXPECT_EQ(drawing, picture);
  EXPECT_FALSE(overlay.TextShown);
}

TEST_F(TextOverlayTest, ApplyKeepsTheTextAndAReplacedDrawingNeverGetsTheOldBackground) {
  overlay.FormActivate(target);
  const Raster preview = drawing;
  // Apply leaves the preview pixels in place and clears TextShown, so Close erases nothing.
  overlay.Apply(target);
  EXPECT_EQ(drawing, preview);
  EXPECT_FALSE(overlay.TextShown);
  overlay.Close(drawing);
  EXPECT_EQ(drawing, preview);

  Raster replaced(200, 120);
  replaced.fill(Bgr{0, 0, 200});
  // With TextShown cleared, neither Apply nor Redraw may paste the old grey background onto the
  // new drawing. The last pass leaves a preview that Close must erase.
  for (bool apply : {true, false}) {
    drawing = replaced;
    overlay.TextShown = false;
    apply ? overlay.Apply(target) : overlay.Redraw(target);
    EXPECT_GT(ChangedBox(drawing, replaced).width(), 0);
    for (int y = 0; y < drawing.height(); ++y)
      for (int x = 0; x < drawing.width(); ++x) ASSERT_FALSE(drawing.at(x, y) == kGrey) << apply;
  }
  EXPECT_TRUE(overlay.TextShown);
  overlay.Close(drawing);
  EXPECT_EQ(drawing, replaced) << "the preview written on the new drawing is erased";
}

// On a 1000-wide drawing XBar runs 0 to 1000. Only digits in range are accepted, leading zeros
// included, and a rejected text keeps the previous position. The last accepted value is kept in
// UserX, and Y works the same up to 100.
TEST_F(TextOverlayTest, PositionBoxesTakeDigitsWithinTheBar) {
  Raster wide = Grey(1000, 100);
  TextTarget t{wide, 1000, 100, 1000, 100, false};
  overlay.FormActivate(t);
  struct Case {
    const char* text;
    bool accepted;
    int position;
  };
  const int before = overlay.XBar.Position;
  const Case cases[] = {
      {"5000", false, before}, {"", false, before},   {"-5", false, before},
      {"12a", false, before},  {"0", true, 0},        {"0123", true, 123},
      {"1000", true, 1000},    {"1001", false, 1000}, {"99999999999999999999", false, 1000}};
  for (const Case& c : cases) {
    EXPECT_EQ(overlay.AcceptXText(c.text), c.accepted) << c.text;
    EXPECT_EQ(overlay.XBar.Position, c.position) << c.text;
  }
  EXPECT_EQ(overlay.UserX, 1000);
  EXPECT_TRUE(overlay.AcceptYText("100"));
  EXPECT_FALSE(overlay.AcceptYText("101"));
  EXPECT_EQ(overlay.UserY, 100);
}

// Remembered colour, size and user position apply when the index is 0, with TextLeft and TextTop
// at X − 1 and Y − 5.
TEST_F(TextOverlayTest, RememberedSettingsApplyAtActivation) {
  overlay.TextColor = 0x0000FF;
  overlay.TextSize = 20;
  overlay.PositionIndex = 0;
  overlay.UserX = 40;
  overlay.UserY = 30;
  overlay.FormActivate(target);
  EXPECT_EQ(overlay.CanvasFont.Color, 0x0000FFu);
  EXPECT_EQ(overlay.CanvasFont.Size, 20);
  EXPECT_EQ(overlay.XBar.Position, 40);
  EXPECT_EQ(overlay.YBar.Position, 30);
  EXPECT_EQ(overlay.TextLeft, 39);
  EXPECT_EQ(overlay.TextTop, 25);

  overlay.Close(drawing);
  Raster small = Grey(30, 20);
  TextTarget t{small, 30, 20, 30, 20, false};
  overlay.FormActivate(t);
  // On a smaller drawing, the remembered 40 and 30 are clamped to the bar maxima 30 and 20.
  EXPECT_EQ(overlay.XBar.Position, 30) << "a smaller drawing keeps the bar inside its range";
  EXPECT_EQ(overlay.YBar.Position, 20);
}

}  // namespace
}  // namespace ol
