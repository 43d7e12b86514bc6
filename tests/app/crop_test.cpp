/*
 * Checks cropping in three parts. CropState turns a press and a release on the zoomed control into
 * a rectangle in picture pixels, clamped to the picture. ApplyCrop cuts either the source or the
 * drawing to that rectangle and records it as its own history step, and undo walks those steps
 * back. EdgeScroll gives the step that moves both pictures while a drag nears the pane's edge.
 */
#include "app/crop.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

// Reference cut: copies the pixels of r, with right and bottom exclusive, so ApplyCrop's result
// can be compared pixel for pixel.
Raster Cut(const Raster& from, const Rect& r) {
  Raster out(r.width(), r.height());
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) out.at(x, y) = from.at(r.left + x, r.top + y);
  return out;
}

struct CropTest : ::testing::Test {
  Program program;
  Raster photo = test::MakeTestPicture(400, 300);
  void SetUp() override {
    program.doc.source = photo;
    program.doc.drawing = test::MakeTestPicture(300, 200);
    program.history.SaveToHistory(kHistorySource, program.doc);
    program.history.SaveToHistory(kHistoryDrawing, program.doc);
  }
  // A drag on a 400 x 300 picture shown at `zoom`.
  Rect Drag(Point from, Point to, int zoom) {
    CropState crop;
    crop.CropStart(program.flags);
    crop.press(from, zoom);
    // The pane is the 400 x 300 picture at the given zoom, so the release is clamped to the
    // picture's own extent.
    Rect r = crop.release(to, PaneSize{400 * zoom / 100, 300 * zoom / 100}, zoom);
    EXPECT_FALSE(crop.CropMode || crop.CropDragging);
    return r;
  }
};

TEST_F(CropTest, ADragCutsThePixelsUnderItAtAnyZoom) {
  struct Case {
    int zoom;
    Point from, to;
    Rect expected;
  };
  const Case cases[] = {
      {100, {10, 20}, {110, 70}, {10, 20, 111, 71}},
      {100, {110, 70}, {10, 20}, {9, 19, 110, 70}},  // toward the top left
      {50, {10, 10}, {60, 60}, {20, 20, 121, 121}},  // 101 x 101 from (20, 20)
      {200, {20, 40}, {220, 140}, {10, 20, 111, 71}},
      {200, {221, 141}, {21, 41}, {9, 19, 110, 70}},
      {100, {300, 200}, {1000, 900}, {300, 200, 399, 299}},  // the last column and row stay out
      {100, {5, 5}, {-50, -50}, {0, 0, 5, 5}},
      {100, {10, 10}, {10, 10}, {10, 10, 11, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " to " << c.to.x << "," << c.to.y);
    // Each case crops the source, so the original photo is put back before the next one.
    program.doc.source = photo;
    Rect r = Drag(c.from, c.to, c.zoom);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    ASSERT_TRUE(ApplyCrop(program, CropTarget::Source, r));
    EXPECT_EQ(program.doc.source, Cut(photo, c.expected));
  }
}

TEST_F(CropTest, AnEmptyRectangleCutsAndRecordsNothing) {
  // The release at x = 9 lies left of the press at 10, and this gives a width of 0.
  Rect r = Drag({10, 10}, {9, 40}, 100);  // one pixel to the left: no width
  EXPECT_EQ(r.width(), 0);
  EXPECT_FALSE(ApplyCrop(program, CropTarget::Source, r));
  EXPECT_EQ(program.doc.source, photo);
  // With nothing recorded, the position stays where SetUp left it.
  EXPECT_EQ(program.history.HistoryPosition(), 4);
}

TEST_F(CropTest, EachPictureIsCutAndRecordedOnItsOwn) {
  const Raster drawing = program.doc.drawing;
  ASSERT_TRUE(ApplyCrop(program, CropTarget::Drawing, Rect{5, 5, 105, 55}));
  EXPECT_EQ(program.doc.drawing.width(), 100);
  EXPECT_EQ(program.doc.source, photo);
  // Cropping the drawing moves only the result index. The source index stays at its snapshot.
  EXPECT_EQ(program.history.ResultHistoryIndex(), 2);
  EXPECT_EQ(program.history.SourceHistoryIndex(), 1);

  program.doc.StatusName = "/photos/cropped.jpg";
  ASSERT_TRUE(ApplyCrop(program, CropTarget::Source, Rect{0, 0, 40, 30}));
  EXPECT_EQ(program.doc.source.width(), 40);
  EXPECT_EQ(program.doc.StatusName, "/photos/cropped.jpg") << "the status line keeps naming the file";
  // The source crop is a new source snapshot, and the drawing's index is unchanged.
  EXPECT_EQ(program.history.SourceHistoryIndex(), 2);
  EXPECT_EQ(program.history.ResultHistoryIndex(), 2);

  // The first undo takes back the later source crop and the second takes back the drawing crop,
  // each restoring only its own picture.
  program.history.undo(program.doc);
  EXPECT_EQ(program.doc.source.width(), 400);
  EXPECT_EQ(program.doc.drawing.width(), 100);
  program.history.undo(program.doc);
  EXPECT_EQ(program.doc.drawing.width(), drawing.width());
  EXPECT_EQ(program.doc.drawing.height(), drawing.height());
}

TEST_F(CropTest, TheSelectionStaysWithinTheControl) {
  CropState crop;
  // At zoom 200 the press at (20, 40) anchors picture pixel (10, 20).
  crop.press({20, 40}, 200);  // anchor (10, 20)
  struct Case {
    Point at;
    Rect expected;
  };
  for (const Case& c : {Case{{1000, -8}, {10, 0, 399, 20}}, Case{{-30, 500}, {0, 20, 10, 250}},
                        Case{{60, 60}, {10, 20, 30, 30}}}) {
    // The moving point is clamped to the 800 x 600 pane, which is 400 x 300 in picture pixels. So
    // x = 1000 stops at 399, y = -8 at 0, and y = 500 maps to 250.
    Rect r = crop.selection(c.at, PaneSize{800, 600}, 200);
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
              (std::array{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
  }
}

TEST(CropEdgeScroll, BothPicturesMoveByFourTowardTheHiddenPart) {
  const PaneSize pane{300, 200};
  struct Case {
    Point cursor;
    Placement picture;
    Point step;
  };
  const Case cases[] = {
      {{5, 100}, {-50, -50, 600, 400}, {4, 0}},
      {{5, 5}, {0, 0, 600, 400}, {0, 0}},  // nothing hidden on that side
      {{295, 195}, {-50, -50, 600, 400}, {-4, -4}},
      {{295, 100}, {0, 0, 300, 200}, {0, 0}},
      {{150, 100}, {-50, -50, 600, 400}, {0, 0}},
  };
  for (const Case& c : cases) {
    Point step = EdgeScroll(c.cursor, pane, c.picture);
    EXPECT_EQ(step.x, c.step.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(step.y, c.step.y) << c.cursor.x << "," << c.cursor.y;
  }
}

}  // namespace
}  // namespace ol
