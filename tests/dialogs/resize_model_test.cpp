/*
 * Tests ResizeModel, the state behind a resize dialog. Edit1 to Edit4 hold width, height, width %
 * and height % as text. ScrollBar1 and ScrollBar2 hold the pixel sizes, and CheckBox1 keeps the
 * ratio. FormActivate sets the natural size and a maximum of three times it. Each key-up, bar move
 * or tick recomputes the other boxes, and OkSize reads the final size.
 */
#include "dialogs/resize_model.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

// The four box texts and the two bar positions a case must end with.
struct Boxes {
  std::string w, h, wp, hp;
  int bar1, bar2;
};

void ExpectBoxes(const ResizeModel& m, const Boxes& e) {
  EXPECT_EQ(m.Edit1, e.w);
  EXPECT_EQ(m.Edit2, e.h);
  EXPECT_EQ(m.Edit3, e.wp);
  EXPECT_EQ(m.Edit4, e.hp);
  EXPECT_EQ(m.ScrollBar1, e.bar1);
  EXPECT_EQ(m.ScrollBar2, e.bar2);
}

struct TypedCase {
  const char* name;
  int w0, h0;
  int box;  // 1..4: width px, height px, width %, height %
  std::string text;
  bool keepRatio;
  Boxes expected;
};

// From 1000 × 750 the cap is 3000 × 2250, or 300%. The ratio is applied in integers, so width 500
// of 1000 × 333 gives height 166. Bad text resets that side to its natural size. Empty text is 0
// but the bar stops at 1, and overlong digits saturate to the cap.
TEST(ResizeModelTest, TypingInABoxUpdatesTheOthers) {
  const TypedCase cases[] = {
      {"per cent with ratio", 1000, 750, 3, "150", true, {"1500", "1125", "150", "150", 1500, 1125}},
      {"pixels capped", 1000, 750, 1, "4000", true, {"3000", "2250", "300", "300", 3000, 2250}},
      {"per cent capped", 1000, 750, 4, "350", true, {"3000", "2250", "300", "300", 3000, 2250}},
      {"fixed-point ratio", 1000, 333, 1, "500", true, {"500", "166", "50", "50", 500, 166}},
      {"height drives width", 1000, 333, 2, "111", true, {"333", "111", "33", "33", 333, 111}},
      {"letter resets the side", 1000, 750, 1, "12a", true, {"1000", "750", "100", "100", 1000, 750}},
      {"letter in per cent", 1000, 750, 3, "x", false, {"1000", "750", "100", "100", 1000, 750}},
      {"ratio off", 1000, 750, 1, "500", false, {"500", "750", "50", "100", 500, 750}},
      {"empty is zero, bar at its minimum", 1000, 750, 1, "", false, {"0", "750", "0", "100", 1, 750}},
      {"long digits saturate",
       1000,
       750,
       1,
       "99999999999999999999",
       false,
       {"3000", "750", "300", "100", 3000, 750}},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResizeModel m;
    m.FormActivate(c.w0, c.h0);
    m.CheckBox1 = c.keepRatio;
    // CheckBox2 is ticked first so the last check shows that typing clears it.
    m.CheckBox2 = true;
    std::string* boxes[] = {&m.Edit1, &m.Edit2, &m.Edit3, &m.Edit4};
    *boxes[c.box - 1] = c.text;
    // Member-function pointers pick the key-up handler for the box just edited.
    void (ResizeModel::*keyUp[])() = {&ResizeModel::Edit1KeyUp, &ResizeModel::Edit2KeyUp,
                                      &ResizeModel::Edit3KeyUp, &ResizeModel::Edit4KeyUp};
    (m.*keyUp[c.box - 1])();
    ExpectBoxes(m, c.expected);
    EXPECT_FALSE(m.CheckBox2);
  }
}

// Activation ticks CheckBox1, clears CheckBox2 whatever they held, and caps each side at three
// times the natural size.
TEST(ResizeModelTest, ActivationStartsAtTheNaturalSize) {
  ResizeModel m;
  m.CheckBox1 = false;
  m.CheckBox2 = true;
  m.FormActivate(640, 480);
  ExpectBoxes(m, {"640", "480", "100", "100", 640, 480});
  EXPECT_TRUE(m.CheckBox1);
  EXPECT_FALSE(m.CheckBox2);
  EXPECT_EQ(m.MaxWidth(), 1920);
  EXPECT_EQ(m.MaxHeight(), 1440);
}

TEST(ResizeModelTest, DesktopSizeSwitchesTheRatioOffAndKeepsBoxesBeyondTheBars) {
  ResizeModel m;
  m.FormActivate(640, 480);
  // The desktop size turns the ratio off: 1920 of 640 is 300% and 1080 of 480 is 225%.
  m.DesktopSizeTicked(1920, 1080);
  ExpectBoxes(m, {"1920", "1080", "300", "225", 1920, 1080});
  EXPECT_FALSE(m.CheckBox1);
  EXPECT_TRUE(m.CheckBox2);

  m.FormActivate(500, 400);
  m.DesktopSizeTicked(1920, 1080);
  // From 500 × 400 the width cap is 1500, so the bar stops there while the box and 384% keep 1920,
  // and OkSize takes the box.
  ExpectBoxes(m, {"1920", "1080", "384", "270", 1500, 1080});
  int w = 0, h = 0;
  m.OkSize(w, h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
}

TEST(ResizeModelTest, BarsAndTheRatioSwitchRecomputeTheOtherSide) {
  ResizeModel m;
  m.FormActivate(800, 600);
  // With the ratio on, height 300 of 600 halves the width to 400.
  m.ScrollBar2Change(300);
  ExpectBoxes(m, {"400", "300", "50", "50", 400, 300});

  m.CheckBox1 = false;
  m.ScrollBar1Change(1600);
  ExpectBoxes(m, {"1600", "300", "200", "50", 1600, 300});
  m.CheckBox2 = true;
  // Ticking the ratio on again derives height from width (1600 × 600 / 800 = 1200) and clears
  // CheckBox2.
  m.KeepRatioTicked();
  ExpectBoxes(m, {"1600", "1200", "200", "200", 1600, 1200});
  EXPECT_FALSE(m.CheckBox2);
}

// One box that is not a number makes OkSize return the natural size and rewrite the boxes, so the
// valid width 1200 is dropped too.
TEST(ResizeModelTest, OkResetsBoxesThatAreNotNumbers) {
  ResizeModel m;
  m.FormActivate(800, 600);
  m.Edit1 = "1200";
  m.Edit2 = "9x";
  int w = 0, h = 0;
  m.OkSize(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(m.Edit1, "800");
}

}  // namespace
}  // namespace ol
