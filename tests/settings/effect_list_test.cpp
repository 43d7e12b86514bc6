/*
 * Drives the effect drop-down list against live EffectSettings. Rows are selected, hovered,
 * clicked or stepped with arrow keys, and taking a row's text fires onTextChange, which switches
 * the settings' effect. The fixture's mergeOk flag answers whether the merge row may be chosen,
 * and tests flip it to check that row 30 is then skipped. A separate test checks the marker text
 * and colours that LookOfRow gives a header, a chosen row and an unavailable row.
 */
#include "settings/effect_list.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

struct EffectListTest : ::testing::Test {
  EffectSettings settings;
  bool mergeOk = true;
  int switches = 0;
  // The callback reads mergeOk at each call, so a test may change it after the list is built.
  EffectList list{settings, [this] { return mergeOk; }};

  void SetUp() override {
    for (int row = 0; row < kEffectRows; ++row) list.items[row] = "row " + std::to_string(row);
    list.onTextChange = [this] {
      ++switches;
      settings.switchEffect();
    };
    // Takes the first row's text once, so switches starts at 1 and the settings match the list
    // before a test begins.
    list.takeSelectedText();
  }
  // Selects a row and takes its text as a finished choice, which switches the effect.
  void Choose(int row) {
    list.select(row);
    list.takeSelectedText();
  }
};

TEST_F(EffectListTest, AHeaderClickLeavesTheListOpenAndTheEffect) {
  list.toggle();
  list.select(10);
  list.click();
  EXPECT_TRUE(list.isOpen());
  EXPECT_EQ(settings.EffectIndex, 0);
}

TEST_F(EffectListTest, AnUnavailableMergeRowIsSkippedEveryWay) {
  mergeOk = false;
  list.toggle();
  list.hover(30);
  EXPECT_EQ(list.selected(), 1);
  list.select(30);
  list.click();
  // With the merge row unavailable, a click on row 30 lands on row 31, whose code is 14.
  EXPECT_EQ(list.selected(), 31);
  EXPECT_EQ(settings.EffectIndex, 14);

  mergeOk = true;
  Choose(30);
  EXPECT_EQ(settings.EffectIndex, 13);
  mergeOk = false;  // the drawing was cropped
  list.toggle();
  EXPECT_EQ(list.selected(), 31);
  EXPECT_EQ(settings.EffectIndex, 14);
}

TEST_F(EffectListTest, ArrowKeysStopAtTheEndsAndStepOverAnUnavailableMerge) {
  mergeOk = false;
  struct Case {
    int from;
    bool down;
    int row, code;
  };
  for (Case c : {Case{32, true, 32, 14}, Case{1, false, 1, 0}, Case{29, true, 31, 14}, Case{31, false, 29, 19},
                 Case{6, true, 7, 14}}) {
    Choose(c.from);
    c.down ? list.keyDown() : list.keyUp();
    EXPECT_EQ(list.selected(), c.row) << c.from;
    EXPECT_EQ(settings.EffectIndex, c.code) << c.from;
    EXPECT_TRUE(list.isOpen());
  }
}

TEST_F(EffectListTest, HoveringOnlyHighlightsAndALeftListKeepsTheChoice) {
  list.toggle();
  list.hover(12);
  EXPECT_EQ(list.selected(), 12);
  EXPECT_EQ(switches, 1);
  list.dismiss();
  EXPECT_EQ(list.selected(), 1);
  list.toggle();
  EXPECT_EQ(settings.EffectIndex, 0);
  list.hover(12);
  list.click();
  EXPECT_EQ(settings.EffectIndex, 5);
  EXPECT_FALSE(list.isOpen());
}

TEST(EffectListLook, RowsCarryTheMarkerAndTheStyleColours) {
  RowLook header = LookOfRow(0, "Pencil sketch effects", false, true, false);
  EXPECT_TRUE(header.bold);
  EXPECT_EQ(header.text, "Pencil sketch effects");
  RowLook chosen = LookOfRow(1, "Pencil sketch 1", true, true, true);
  EXPECT_EQ(chosen.text, "     >  Pencil sketch 1");
  EXPECT_EQ(chosen.background, (Bgr{255, 153, 51}));
  EXPECT_EQ(chosen.foreground, kWhite);
  EXPECT_EQ(LookOfRow(30, "Merge", false, false, false).foreground, (Bgr{128, 128, 128}));
}

}  // namespace
}  // namespace ol
