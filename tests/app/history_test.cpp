/*
 * Checks History, the undo list of source and drawing snapshots for a Document. It covers undo and
 * redo of effect steps, refreshing the average colour on source snapshots, and dropping later
 * entries when something new is recorded after an undo. It also covers the kept-drawing marks and
 * the two bounds on the list, a count of 510 entries and a byte budget. The fixture records one
 * source and one drawing snapshot, so the position starts at 2.
 */
#include "app/history.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

struct HistoryTest : ::testing::Test {
  Document doc;
  History history;
  void SetUp() override {
    doc.source = test::MakeTestPicture(16, 12);
    doc.drawing = doc.source;
    history.SaveToHistory(kHistorySource, doc);
    history.SaveToHistory(kHistoryDrawing, doc);
  }
  void paintDrawing(std::uint8_t v) {
    doc.drawing.fill(Bgr{v, v, v});
    doc.ResultIsSourceCopy = false;  // as an effect run leaves it
    history.SaveToHistory(kHistoryDrawing, doc, "effect");
  }
};

TEST_F(HistoryTest, UndoAndRedoOneEffect) {
  EXPECT_FALSE(history.undoAvailable());
  paintDrawing(0);
  EXPECT_TRUE(history.undoAvailable());
  history.undo(doc);
  EXPECT_NE(doc.drawing.at(3, 3), (Bgr{0, 0, 0}));
  EXPECT_TRUE(history.redoAvailable());
  // After one undo only the initial snapshots remain, and these cannot be undone.
  EXPECT_FALSE(history.undoAvailable());
  history.redo(doc);
  EXPECT_LT(doc.drawing.at(3, 3).g, 4);
  EXPECT_EQ(doc.EffectName, "effect");
  EXPECT_FALSE(history.redoAvailable());
}

TEST_F(HistoryTest, UndoAtTheOldestSnapshotMovesNothing) {
  history.undo(doc);
  EXPECT_EQ(history.HistoryPosition(), 2);
  // Undo at the oldest entry leaves both the position and the result index alone.
  EXPECT_EQ(history.ResultHistoryIndex(), 0);
  EXPECT_FALSE(history.redoAvailable());
}

TEST_F(HistoryTest, SourceSnapshotsRefreshTheAverageColour) {
  doc.source.fill(Bgr{10, 20, 30});
  doc.ImageName = "flat";
  history.SaveToHistory(kHistorySource, doc);
  // A source snapshot recomputes the average. Bgr is blue, green, red in that order, so red is 30
  // and blue is 10.
  EXPECT_EQ(doc.average.AverageRed, 30);
  EXPECT_EQ(doc.average.AverageBlue, 10);
  history.undo(doc);  // the entry undone is the source
  EXPECT_NE(doc.average.AverageRed, 30);
  history.redo(doc);
  EXPECT_EQ(doc.ImageName, "flat");
  EXPECT_NEAR(static_cast<double>(doc.average.AverageRed), 30, 2);
}

TEST_F(HistoryTest, RecordingAfterUndoDropsEveryLaterEntry) {
  // A source change and an effect, both undone, then a new effect: the
  // entries after the position are gone, and redo has nothing to reach.
  doc.source.fill(Bgr{50, 50, 50});
  history.SaveToHistory(kHistorySource, doc);
  paintDrawing(0);
  history.undo(doc);
  history.undo(doc);
  // Two undos bring the position back to the fixture's 2, before the source change and the effect.
  ASSERT_EQ(history.HistoryPosition(), 2);
  paintDrawing(100);
  EXPECT_EQ(history.HistoryPosition(), 3);
  EXPECT_FALSE(history.redoAvailable());
  history.redo(doc);
  EXPECT_EQ(history.HistoryPosition(), 3);
  EXPECT_EQ(doc.source.width(), 16);
  EXPECT_NEAR(doc.drawing.at(3, 3).g, 100, 3);
  history.undo(doc);
  // The dropped source change is not restored by redo, so the source remains the fixture's
  // picture.
  EXPECT_EQ(doc.source.width(), 16) << "the source keeps its first snapshot";
  EXPECT_NE(doc.source.at(3, 3), (Bgr{50, 50, 50}));
  history.redo(doc);
  EXPECT_NEAR(doc.drawing.at(3, 3).g, 100, 3);
  EXPECT_FALSE(history.redoAvailable());
}

TEST_F(HistoryTest, RedoAfterPartialUndoWalksTheRemainingEntries) {
  paintDrawing(0);
  paintDrawing(100);
  paintDrawing(200);
  history.undo(doc);
  history.undo(doc);
  history.undo(doc);
  history.redo(doc);
  history.redo(doc);
  // Three undos and two redos land on the second effect, 100, with the third still available to
  // redo.
  EXPECT_NEAR(doc.drawing.at(3, 3).g, 100, 3);
  EXPECT_TRUE(history.redoAvailable());
  paintDrawing(50);
  EXPECT_FALSE(history.redoAvailable());
  // Recording 50 drops the 200 entry, so the new effect takes index 3, right after 100.
  EXPECT_EQ(history.ResultHistoryIndex(), 3);
  history.undo(doc);
  EXPECT_NEAR(doc.drawing.at(3, 3).g, 100, 3);
  history.redo(doc);
  EXPECT_NEAR(doc.drawing.at(3, 3).g, 50, 3);
}

TEST_F(HistoryTest, TheDrawingChangesAwayFromItsKeptSnapshots) {
  history.markDrawingKept();
  EXPECT_FALSE(history.drawingChangedSinceKept());
  paintDrawing(0);
  EXPECT_TRUE(history.drawingChangedSinceKept());
  history.markDrawingKept();
  paintDrawing(100);
  history.SaveToHistory(kHistorySource, doc);
  // Recording a source snapshot after the drawing changed leaves the drawing still marked as
  // changed.
  EXPECT_TRUE(history.drawingChangedSinceKept());
  history.undo(doc);
  history.undo(doc);
  // Undoing the source and then the 100 effect returns to the 0 drawing, which was marked as kept.
  EXPECT_FALSE(history.drawingChangedSinceKept());
  history.undo(doc);
  EXPECT_FALSE(history.drawingChangedSinceKept()) << "the first snapshot was kept too";
}

TEST_F(HistoryTest, The511thStepDropsTheOldestEntry) {
  for (int i = 0; i < 508; ++i) paintDrawing(std::uint8_t(i));
  // The 508 effects plus the 2 initial snapshots fill the 510 entries.
  EXPECT_EQ(history.HistoryPosition(), 510);
  EXPECT_EQ(history.SourceHistoryIndex(), 0);
  paintDrawing(7);
  EXPECT_EQ(history.HistoryPosition(), 510);
  // The 511th step drops the oldest entry, which is the lone source snapshot, so no source index
  // remains.
  EXPECT_EQ(history.SourceHistoryIndex(), -1);  // the only source snapshot is gone
}

TEST(History, MemoryBudgetDropsOldestEntriesLikeTheCountBound) {
  Document doc;
  doc.source = test::MakeTestPicture(64, 64);
  doc.drawing = doc.source;
  // A budget of 20000 bytes holds only a few 64 x 64 snapshots, so old entries go well before the
  // count bound.
  History history(20000);
  for (int i = 0; i < 40; ++i) history.SaveToHistory(i % 2 ? kHistoryDrawing : kHistorySource, doc);
  EXPECT_LE(history.bytes(), 20000u);
  EXPECT_LT(history.HistoryPosition(), 40);
  // At least the two newest entries survive the budget, so one undo still finds a 64-wide drawing.
  EXPECT_GE(history.HistoryPosition(), 2);
  history.undo(doc);
  EXPECT_EQ(doc.drawing.width(), 64);
}

}  // namespace
}  // namespace ol
