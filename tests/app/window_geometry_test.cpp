/*
 * Checks the plain arithmetic behind the picture panes and the main window. This covers zoom
 * percentages from the toolbar, keys, wheel and zoom box, placing and bounding a picture in a
 * pane, the decay of a flicked glide, the drop shadow, and the toolbar, splitter and full-screen
 * layout. Every function takes plain numbers, so no window is needed.
 */
#include <gtest/gtest.h>

#include "app/pane_geometry.h"
#include "app/window_layout.h"
#include "app/zoom.h"

namespace ol {
namespace {

TEST(Zoom, ToolbarKeysAndBox) {
  // A right click out goes from 150 to 50 and from 100 to 90; at 14 there is no step left.
  EXPECT_EQ(RightClickZoomOut(150), 50);
  EXPECT_EQ(RightClickZoomOut(100), 90);
  EXPECT_EQ(RightClickZoomOut(14), std::nullopt);
  EXPECT_EQ(RightClickZoomIn(900), 1000);
  EXPECT_EQ(RightClickZoomIn(901), std::nullopt);
  // The fit takes the smaller ratio. 800/4000 and 600/3000 are both 0.2, giving 20. For a 100 by
  // 100 picture, 600/100 is smaller than 800/100, giving 600.
  EXPECT_EQ(FitZoom(800, 600, 4000, 3000), 20);
  EXPECT_EQ(FitZoom(800, 600, 100, 100), 600);
  // The box accepts 5 to 1000. An empty or non-numeric entry keeps the current zoom, and a number
  // too large for an int is refused.
  EXPECT_EQ(ZoomBoxValue("4", 100), std::nullopt);
  EXPECT_EQ(ZoomBoxValue("1001", 100), std::nullopt);
  EXPECT_EQ(ZoomBoxValue("5", 100), 5);
  EXPECT_EQ(ZoomBoxValue("", 250), 250);
  EXPECT_EQ(ZoomBoxValue("12a", 250), 250) << "not a number: the current zoom stays";
  EXPECT_EQ(ZoomBoxValue("99999999999", 250), std::nullopt);
  // The wheel result is clamped to 5..1000.
  EXPECT_EQ(WheelZoom(7, -1), 5);
  EXPECT_EQ(WheelZoom(998, 120), 1000);
}

TEST(Zoom, KeysStepThroughTensAndHundredsAndStopAtTheEnds) {
  struct Case {
    int zoom, in, out;
  } cases[] = {{5, 10, 5},      {7, 10, 5},      {10, 20, 5},      {95, 100, 90},    {100, 200, 90},
               {150, 200, 100}, {200, 300, 100}, {950, 1000, 900}, {1000, 1000, 900}};
  // The keys step by tens below 100 and by hundreds from 100, within 5..1000: 10 out gives 5 and
  // 100 in gives 200.
  for (const Case& c : cases) {
    EXPECT_EQ(KeyZoomIn(c.zoom), c.in) << c.zoom;
    EXPECT_EQ(KeyZoomOut(c.zoom), c.out) << c.zoom;
  }
}

TEST(Zoom, ContinuousZoomAccelerates) {
  EXPECT_EQ(ContinuousZoom(100, 1, ZoomDirection::In), 103);   // 100 + 0 + 3
  EXPECT_EQ(ContinuousZoom(100, 20, ZoomDirection::In), 108);  // 100 + 5 + 3
  EXPECT_EQ(ContinuousZoom(100, 20, ZoomDirection::Out), 94);  // 100 - 4 - 2
  // Subtracting the steps from 6 would fall below 5, so the result stops at 5.
  EXPECT_EQ(ContinuousZoom(6, 50, ZoomDirection::Out), 5);
  EXPECT_EQ(ContinuousZoom(100, 20, ZoomDirection::None), 100);
}

TEST(PaneGeometry, ZoomKeepsTheCentreAndBoundingKeepsThePictureInPlace) {
  Placement p{0, 0, 100, 100};
  Rescale(p, 100, 100, 5);
  EXPECT_EQ(p.width, 5);
  // Rescaling keeps the centre: (100 - 5) / 2 is 47 in integer arithmetic.
  EXPECT_EQ(p.left, 47);
  Rescale(p, 100, 100, 1000);
  EXPECT_EQ(p.width, 1000);
  Centre(p, {400, 300});
  // Centring puts the 1000-square picture at (400 - 1000) / 2 and (300 - 1000) / 2.
  EXPECT_EQ(p.left, -300);
  EXPECT_EQ(p.top, -350);
  struct Case {
    Placement in;
    int left, top;
  };
  // A picture smaller than the pane is pulled fully inside, so a top of 500 becomes 300 - 100. A
  // larger one is moved until it covers the pane, so -900 becomes 400 - 1000 and 300 - 1000.
  for (const Case& c : {Case{{-20, 500, 100, 100}, 0, 200},      // small: stays inside
                        Case{{50, 10, 1000, 1000}, 0, 0},        // large: covers the pane
                        Case{{-900, -900, 1000, 1000}, -600, -700}}) {
    Placement b = c.in;
    Bound(b, {400, 300});
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.top, c.top);
  }
}

TEST(PaneGeometry, AFlickGlidesWhileBothComponentsExceedTheThreshold) {
  // Both components must pass the threshold of 10, and 4 does not.
  EXPECT_FALSE(StartsGlide({30, 4}, 10));
  ASSERT_TRUE(StartsGlide({30, 12}, 10));
  std::vector<int> steps;
  Velocity v{30, 12};
  for (;;) {
    // GlideEnds is asked before decaying, so the value of the last step is still recorded.
    bool last = GlideEnds(v);
    steps.push_back(v.x);
    v = Decay(v);
    if (last) break;
  }
  EXPECT_EQ(steps, (std::vector<int>{30, 25, 21, 17, 14, 11, 9, 7, 5, 4, 3, 2, 1}));
}

TEST(PaneGeometry, Shadow) {
  EXPECT_EQ(ShadowDepth(140), 4);
  EXPECT_EQ(ShadowDepth(700), 7);
  // A picture that exactly fills the pane casts no shadow; moved 10 to the left, it does.
  EXPECT_FALSE(HasShadow({0, 0, 400, 300}, {400, 300}));
  EXPECT_TRUE(HasShadow({-10, 0, 400, 290}, {400, 300}));
}

TEST(WindowLayout, ToolbarIconsSplitterAndFullScreen) {
  EXPECT_EQ(ToolbarIconAt(12, 900), 1);
  EXPECT_EQ(ToolbarIconAt(50, 900), 2);
  // Past x 900 the icons are 38 pixels wide and numbered from 15, and beyond icon 17 the result is
  // 0.
  EXPECT_EQ(ToolbarIconAt(901, 900), 15);
  EXPECT_EQ(ToolbarIconAt(900 + 2 * 38 + 1, 900), 17);
  EXPECT_EQ(ToolbarIconAt(900 + 3 * 38 + 1, 900), 0);
  EXPECT_EQ(ClampSplitter(-50, 1000), -50);
  // A splitter at 600 in a 1000-wide window is held at 490, while -50 passes unchanged.
  EXPECT_EQ(ClampSplitter(600, 1000), 490);
  PaneWidths centre = PaneWidthsFor(1000, 0, false), moved = PaneWidthsFor(1000, -50, false);
  // A splitter of -50 makes the source pane 50 pixels wider than at 0.
  EXPECT_EQ(moved.source - centre.source, 50);
  Placement wide = FullScreenPlacement(1920, 1080, 1600, 900);
  EXPECT_EQ(wide.width, 1920);
  EXPECT_EQ(wide.height, 1080);
  Placement square = FullScreenPlacement(1920, 1080, 1000, 1000);
  // The square picture is fitted to the 1080 height and centred, since (1920 - 1080) / 2 is 420.
  EXPECT_EQ(square.width, 1080);
  EXPECT_EQ(square.height, 1080);
  EXPECT_EQ(square.left, 420);
}

}  // namespace
}  // namespace ol
