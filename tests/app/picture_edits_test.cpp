/*
 * Tests the edits that act on the source and the drawing together: quarter turns, swapping the two
 * pictures, automatic contrast and resizing. The fixture gives the document two 300 x 200 test
 * pictures. It paints row 10 of the drawing black so the drawing's position can be followed
 * through a turn. It records a source snapshot and a drawing snapshot before each test. Each test
 * checks the pictures and also whether the history position moved, because some edits add entries
 * and others leave the history alone.
 */
#include "app/picture_edits.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/test_support.h"

namespace ol {
namespace {

// Pictures back from a JPEG snapshot: the smooth green channel matches
// within a few levels on average.
bool NearlyEqual(const Raster& a, const Raster& b) {
  // Pictures of different sizes never count as nearly equal.
  if (a.width() != b.width() || a.height() != b.height()) return false;
  long total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) total += std::abs(a.at(x, y).g - b.at(x, y).g);
  // The limit is an average green difference under 4 levels per pixel; for 300 x 200 the sum must
  // stay below 240000.
  return total < 4L * a.width() * a.height();
}

struct PictureEdits : ::testing::Test {
  Program program;
  Document& doc = program.doc;
  Raster source = test::MakeTestPicture(300, 200);
  Raster drawing = test::MakeTestPicture(300, 200);
  void SetUp() override {
    // After a clockwise quarter turn of the 300 x 200 drawing, this black row 10 becomes column
    // 189 of the 200-wide result (200 - 1 - 10), which the rotation test checks.
    for (int x = 0; x < drawing.width(); ++x) drawing.at(x, 10) = kBlack;
    doc.source = source;
    doc.drawing = drawing;
    // Setting a non-copy state and an effect name lets the swap test see both reset.
    doc.ResultIsSourceCopy = false;
    doc.EffectName = "Pencil sketch 2 (b&w)";
    program.history.SaveToHistory(kHistorySource, doc);
    // The drawing snapshot carries the effect name, so undoing back to it brings the name back.
    program.history.SaveToHistory(kHistoryDrawing, doc, doc.EffectName);
  }
};

TEST_F(PictureEdits, QuarterTurnsTurnBothAndRoundTripUnrecorded) {
  const int position = program.history.HistoryPosition();
  RotateBoth(doc, 90);
  EXPECT_EQ(doc.source.width(), 200);
  EXPECT_EQ(doc.drawing.height(), 300);
  // A 90 degree turn makes the 300 x 200 source 200 x 300, so the old top-left pixel lands at x =
  // 200 - 1 = 199.
  EXPECT_EQ(doc.source.at(199, 0), source.at(0, 0)) << "clockwise: the top-left corner goes to the top right";
  EXPECT_EQ(doc.drawing.at(189, 0), kBlack);
  RotateBoth(doc, -90);
  EXPECT_EQ(doc.source, source);
  EXPECT_EQ(doc.drawing, drawing);
  // Four more turns of -90 make a full circle and must give back the original pixels.
  RotateBoth(doc, -90);
  RotateBoth(doc, -90);
  RotateBoth(doc, -90);
  RotateBoth(doc, -90);
  EXPECT_EQ(doc.source, source);
  // No turn, in either direction, adds a history entry.
  EXPECT_EQ(program.history.HistoryPosition(), position);
}

TEST_F(PictureEdits, SwapRecordsBothAndUndoBringsThemBack) {
  // Only the source is narrowed, so after the swap the two sizes show which picture went where.
  doc.source.setWidth(250);  // the drawing keeps the old size
  program.history.SaveToHistory(kHistorySource, doc);
  const Raster narrow = doc.source;
  const int position = program.history.HistoryPosition();
  doc.ImageName = "swapped.jpg";
  SwapImages(program);
  EXPECT_EQ(doc.source, drawing);
  EXPECT_EQ(doc.drawing, narrow);
  EXPECT_TRUE(doc.ResultIsSourceCopy);
  EXPECT_TRUE(doc.EffectName.empty());
  EXPECT_EQ(doc.StatusName, "swapped.jpg");
  // The swap records one entry per picture.
  EXPECT_EQ(program.history.HistoryPosition(), position + 2);

  // Undo goes through history snapshots, which the helper compares only approximately.
  program.history.undo(doc);
  EXPECT_TRUE(NearlyEqual(doc.drawing, drawing));
  EXPECT_EQ(doc.EffectName, "Pencil sketch 2 (b&w)");
  program.history.undo(doc);
  EXPECT_TRUE(NearlyEqual(doc.source, narrow));
}

TEST_F(PictureEdits, AutomaticContrastRecordsEachRunAndUndoes) {
  const int position = program.history.HistoryPosition();
  // Each run changes only the source and records one entry, so two runs add two.
  AutomaticContrast(program);
  EXPECT_NE(doc.source, source);
  EXPECT_EQ(doc.drawing, drawing);
  AutomaticContrast(program);
  EXPECT_EQ(program.history.HistoryPosition(), position + 2);
  program.history.undo(doc);
  program.history.undo(doc);
  EXPECT_TRUE(NearlyEqual(doc.source, source));
}

TEST_F(PictureEdits, AutomaticContrastThatFailsLeavesTheSource) {
  // One row more than the table holds makes the contrast step throw, and the source and history
  // must stay as they were.
  doc.source = test::MakeTestPicture(3, kTableRows + 1);  // beyond the local contrast's row table
  const Raster tall = doc.source;
  const int position = program.history.HistoryPosition();
  EXPECT_THROW(AutomaticContrast(program), PlatformError);
  EXPECT_EQ(doc.source, tall);
  EXPECT_EQ(program.history.HistoryPosition(), position);
}

TEST_F(PictureEdits, ResizeNeedsBothSidesAboveOne) {
  // A side of 1 is refused with false and the pictures are untouched.
  EXPECT_FALSE(ResizeBoth(doc, 1, 600));
  EXPECT_FALSE(ResizeBoth(doc, 800, 1));
  EXPECT_EQ(doc.source, source);
  const int position = program.history.HistoryPosition();
  ASSERT_TRUE(ResizeBoth(doc, 800, 600));
  EXPECT_EQ(doc.source.width(), 800);
  EXPECT_EQ(doc.drawing.height(), 600);
  // A resize that succeeds still records no history entry.
  EXPECT_EQ(program.history.HistoryPosition(), position);
}

// Refused before any pixel memory is taken (30000 x 30000 would take 2.7 GB).
TEST_F(PictureEdits, ResizePastTheRasterLimitsIsRefused) {
  // Each case breaks the limit of 32768 x 15001 on at least one side: 30000 x 30000 and 2 x 15002
  // by height, 32769 x 2 by width.
  for (auto [w, h] : {std::pair{30000, 30000}, {32769, 2}, {2, 15002}}) {
    try {
      ResizeBoth(doc, w, h);
      ADD_FAILURE() << w << " x " << h << " resized";
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot resize the picture to " + std::to_string(w) + " x " +
                                           std::to_string(h) + " pixels; the largest size accepted is 32768 x 15001");
    }
    EXPECT_EQ(doc.source, source);
  }
  // The widest accepted width with the smallest accepted height still resizes.
  EXPECT_TRUE(ResizeBoth(doc, 32768, 2));
}

}  // namespace
}  // namespace ol
