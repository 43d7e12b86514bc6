/*
 * Tests EffectSettings, which shows five slider values for the chosen effect and keeps each effect
 * code's own values in the EffectParams table. Changing effect is done by selecting a list row and
 * then calling switchEffect, after which the sliders hold that code's stored values with its
 * ranges. The tests cover the defaults, per-effect memory, the special rules for codes 6, 26 and
 * 10, change notification, clamping, unknown codes, header rows and reset.
 */
#include "raster/effect_settings.h"

#include <gtest/gtest.h>

#include <climits>

namespace ol {
namespace {

std::array<int, 5> Sliders(const EffectSettings& s) {
  return {s.param(0), s.param(1), s.param(2), s.param(3), s.param(4)};
}

// Maps an effect code to its list row, selects it and switches, which is how every test here
// changes effect.
void Choose(EffectSettings& s, int code) {
  s.selectRow(EffectSettings::RowOfCode(code));
  s.switchEffect();
}

TEST(EffectSettings, StartsOnPencilSketch1WithItsDefaults) {
  EffectSettings s;
  EXPECT_EQ(s.selectedRow(), 1);
  EXPECT_EQ(s.EffectIndex, 0);
  EXPECT_EQ(Sliders(s), (std::array<int, 5>{25, 100, 80, 160, 25}));
  EXPECT_EQ(s.range(2).max, 100);
}

TEST(EffectSettings, EachEffectRemembersItsOwnValues) {
  EffectSettings s;
  s.setParam(0, 99, ChangeOrigin::User);
  // Code 7 has a p1 range of 0..10 and its own p1 of 5, while code 0 keeps the 99 set before the
  // switch.
  Choose(s, 7);
  EXPECT_EQ(s.range(0).max, 10);
  EXPECT_EQ(s.param(0), 5);
  Choose(s, 0);
  EXPECT_EQ(s.param(0), 99);
  Choose(s, 26);  // right after code 7: full p1 range and code 26's own p1
  EXPECT_EQ(s.range(0).max, 255);
  EXPECT_EQ(s.param(0), 12);
}

TEST(EffectSettings, Code6ForcesItsWindowTo5UnlessTheSliderStandsThere) {
  EffectSettings s;
  s.EffectParams[6][1] = 8;
  // Code 6's stored 8 is overwritten with 5 because the slider stood at 100 when switching.
  Choose(s, 6);  // p2 stood at 100: set to 5 before the range change, stored in code 6's row
  EXPECT_EQ(s.param(1), 5);
  EXPECT_EQ(s.EffectParams[6][1], 5);
  EXPECT_EQ(s.range(1).min, 1);

  EffectSettings t;
  t.EffectParams[6][1] = 8;
  t.EffectParams[0][1] = 5;
  Choose(t, 0);
  // Code 0 leaves p2 at 5, so the forced value is already there and code 6's stored 8 shows
  // instead.
  Choose(t, 6);  // already at 5: code 6's stored value shows
  EXPECT_EQ(t.param(1), 8);
}

TEST(EffectSettings, LeavingHalftoningClampsTheAngleIntoTheNextEffectsRow) {
  EffectSettings s;
  Choose(s, 26);
  // 300 fits code 26's p2 range but not code 3's, so the switch clamps it to 255 and writes that
  // into code 3's row.
  s.setParam(1, 300);
  Choose(s, 3);
  EXPECT_EQ(s.param(1), 255);
  EXPECT_EQ(s.EffectParams[3][1], 255);
}

TEST(EffectSettings, SquareSizesStayInOrderForPixelationAndDots) {
  EffectSettings s;
  Choose(s, 10);
  s.setParam(4, 10, ChangeOrigin::User);  // p5 below p4 = 15 pulls p4 down
  EXPECT_EQ(s.param(3), 10);
  EXPECT_EQ(s.EffectParams[10][3], 10);
  Choose(s, 0);
  // Code 0 has no such ordering rule, so its p4 stays at the default 160.
  s.setParam(4, 10);
  EXPECT_EQ(s.param(3), 160);
}

TEST(EffectSettings, OnlyUserMovesNotify) {
  EffectSettings s;
  int calls = 0;
  s.onUserChange = [&](int) { ++calls; };
  // setParam without an origin counts as a non-user change and calls no handler.
  s.setParam(0, 40);
  s.setParam(0, 41, ChangeOrigin::User);
  s.setParam(0, 41, ChangeOrigin::User);  // unchanged: no change handler
  EXPECT_EQ(calls, 1);
}

TEST(EffectSettings, OutOfRangeValuesAreClampedIntoTheTable) {
  EffectSettings s;
  // 500 lies above p3's maximum of 100, so the switch clamps it and writes 100 back into the
  // table.
  s.EffectParams[0][2] = 500;
  s.switchEffect();
  EXPECT_EQ(s.param(2), 100);
  EXPECT_EQ(s.EffectParams[0][2], 100);
}

TEST(EffectSettings, AnUnknownEffectCodeMovesTheSliderButWritesNoTable) {
  // For these codes the slider still takes the value, but no row of the table may change.
  for (int code : {-1, 27, 33, 1000, INT_MIN}) {
    EffectSettings s;
    const EffectSettings::Table before = s.EffectParams;
    s.EffectIndex = code;
    s.setParam(0, 50);
    EXPECT_EQ(s.param(0), 50) << code;
    EXPECT_EQ(s.EffectParams, before) << code;
  }
}

TEST(EffectSettings, HeaderRowsAndMaxLabels) {
  EffectSettings s;
  // Every listed header row maps to code 14, while row 30 is an effect row for code 13.
  for (int row : {0, 7, 10, 19, 27, 31, 32, 40}) EXPECT_EQ(EffectSettings::CodeOfRow(row), 14) << row;
  EXPECT_EQ(EffectSettings::CodeOfRow(30), 13);
  Choose(s, 22);
  s.P2Max = true;
  // A user move of p2 clears the P2Max flag.
  s.setParam(1, 12, ChangeOrigin::User);
  EXPECT_FALSE(s.P2Max);
  // reset keeps the chosen effect and restores its defaults, putting p2 back to 80 for code 22.
  s.reset();
  EXPECT_EQ(s.EffectIndex, 22);
  EXPECT_EQ(s.param(1), 80);
}

}  // namespace
}  // namespace ol
