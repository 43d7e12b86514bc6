// Rows are viewed as at most 32768 pixels: every routine that reads a
// column beyond raises the range error, whatever its inner loops do.
#include <gtest/gtest.h>

#include "effects/paint/bilateral_painting.h"
#include "effects/paint/cartoon.h"
#include "effects/paint/cartoon_colour_ink.h"
#include "effects/paint/coloured_shapes.h"
#include "effects/paint/emergence.h"
#include "effects/paint/merge_images.h"
#include "effects/paint/oil_pastel.h"
#include "effects/paint/oriented_strokes.h"
#include "effects/paint/random_strokes.h"
#include "effects/paint/region_growing.h"
#include "effects/paint/shaded_triangles.h"
#include "effects/paint/vintage_photo.h"
#include "effects/paint/vivify_photo.h"
#include "effects/paint/watercolour_expressive.h"
#include "effects/sketch/colour_ink_pass.h"
#include "effects/sketch/colour_sobel_sketch.h"
#include "effects/sketch/gradient_strokes.h"
#include "effects/sketch/halftone_lines.h"
#include "effects/sketch/pen_and_ink_sketch.h"
#include "effects/sketch/pen_ink_sketch2.h"
#include "effects/sketch/pencil_sketch.h"
#include "effects/sketch/pencil_sketch5.h"
#include "effects/sketch/sobel_sketch.h"
#include "effects/sketch/texture_pencil_sketch.h"
#include "raster/block_contrast.h"
#include "raster/blur.h"
#include "raster/equalize.h"
#include "raster/finishing.h"
#include "raster/local_contrast.h"
#include "raster/median_filter.h"
#include "raster/median_smooth.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"
#include "raster/rotate.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using Routine = void (*)(Raster& picture, RunContext& ctx);

// One routine under test. The table's `widest` is the widest picture the routine must accept
// without raising, and one column more must raise. A 0 there means the routine is only tried at
// kRowPixels + 1, because the loop skips its run at the widest width.
struct Case {
  const char* name;
  int code;  // the effect whose sliders it reads, or -1
  Routine run;
  int widest = kRowPixels;  // 0: not tried at its widest (an effect, slow there)
};

// Each lambda adapts a routine to the common Routine signature. Where the routine writes a
// separate output, that output is a local raster built in the lambda: empty, sized like the
// picture, or a copy of it, as each lambda does. The picture is 12 rows high in every case, so its
// width is the only thing the test varies.
const Case kRoutines[] = {
    {"ChangeBrightness", -1, [](Raster& r, RunContext&) { ChangeBrightness(r, 10); }},
    {"ContrastAroundLevel", -1, [](Raster& r, RunContext&) { ContrastAroundLevel(r, 128, 10); }},
    {"ChangeSaturation", -1, [](Raster& r, RunContext& c) { ChangeSaturation(r, 10, c); }},
    // Their 9 x 9 windows reach 13 columns into the copy padded by 9.
    {"IncreaseContrast", -1, [](Raster& r, RunContext& c) { IncreaseContrast(r, 10, c); }, kRowPixels - 12},
    {"SmoothOrSharpen", -1, [](Raster& r, RunContext& c) { SmoothOrSharpen(r, 10, c); }, kRowPixels - 13},
    {"Blur3x3", -1, [](Raster& r, RunContext&) { Blur3x3(r); }},
    {"Sharpen", -1, [](Raster& r, RunContext&) { Sharpen(r); }},
    {"Soften", -1, [](Raster& r, RunContext&) { Soften(r); }},
    {"EqualizeHistogram", -1, [](Raster& r, RunContext&) { EqualizeHistogram(r, 0.3f); }},
    {"EnhanceLocalContrast", -1, [](Raster& r, RunContext&) { EnhanceLocalContrast(r, r, 25); }},
    {"MedianFilter", -1, [](Raster& r, RunContext& c) { Raster d = r; MedianFilter(r, d, 3, 1, 1, c); },
     kRowPixels - 5},  // its padded source
    {"MedianSmooth", -1, [](Raster& r, RunContext&) { r = MedianSmooth(r, 3); }},
    {"SmoothResize", -1, [](Raster& r, RunContext&) { Raster d(r.width() - 1, r.height()); SmoothResize(r, d); }},
    {"RotateImageWithProgress", -1, [](Raster& r, RunContext& c) { Raster d; RotateImageWithProgress(r, d, 3, c); }},
    {"Rotate90Into", -1, [](Raster& r, RunContext&) { Raster d; Rotate90Into(1, r, d); }},
    {"Rotate90InPlace, turned back", -1, [](Raster& r, RunContext&) {
       // The second test shows that turning a too-wide picture by 90 writes rows only 12 wide and
       // does not raise. So the range error here comes from the turn back, which writes rows of
       // the full width.
       Rotate90InPlace(r, 90);
       Rotate90InPlace(r, 270);
     }},
    {"ApplyFinishing", -1, [](Raster& r, RunContext& c) {
       // Texture is switched on only in this case's fresh context. A new TestRun is built for
       // every case and width, so the setting never reaches other cases.
       c.settings.Texture = true;
       ApplyFinishing(r, r, c);
     }},
    {"DrawGradientStrokes", -1, [](Raster& r, RunContext& c) { Raster d; DrawGradientStrokes(r, d, 4, 180, 20, c); }, 0},
    {"Pencil sketch 1", 0, [](Raster& r, RunContext& c) { Raster d; PencilSketch(r, d, c); }, 0},
    {"Pencil sketch 2", 1, [](Raster& r, RunContext& c) { Raster d; SobelSketch(r, d, c); }, 0},
    {"Pencil sketch 3", 2, [](Raster& r, RunContext& c) { Raster d; ColourSobelSketch(r, d, c); }, 0},
    {"Pen & Ink sketch 1", 3, [](Raster& r, RunContext& c) { Raster d; PenAndInkSketch(r, d, c); }, 0},
    {"Painting 1", 4, [](Raster& r, RunContext& c) { Raster d; WatercolourPainting(r, d, c); }, 0},
    {"Painting 2", 5, [](Raster& r, RunContext& c) { Raster d; BilateralPainting(r, d, 1, 1, r.width(), r.height(), c); }, 0},
    {"Painting 5", 8, [](Raster& r, RunContext& c) { Raster d = r; RegionGrowingPaint(r, d, PaintKind::Watercolour, c); }, 0},
    {"Pixelation", 10, [](Raster& r, RunContext& c) { Raster d; ColouredSquares(r, d, c); }, 0},
    {"Colored dots", 11, [](Raster& r, RunContext& c) { Raster d; ColouredCircles(r, d, c); }, 0},
    {"Vivify photo", 12, [](Raster& r, RunContext& c) { Raster d; VivifyPhoto(r, d, c); }, 0},
    {"Merge", 13, [](Raster& r, RunContext& c) { Raster d = r; MergeImages(r, d, c); }, 0},
    {"Painting 7", 15, [](Raster& r, RunContext& c) { Raster d = r; RandomBrushStrokes(r, d, 10, 20, 30, 50, 50, c); }, 0},
    {"Oil pastel", 16, [](Raster& r, RunContext& c) { Raster d = r; OilPastelStrokes(r, d, c); }, 0},
    {"Cartoon 1", 17, [](Raster& r, RunContext& c) { Raster d; Cartoonify(r, d, c); }, 0},
    {"Cartoon 2", 18, [](Raster& r, RunContext& c) { Raster d; ColourInk(r, d, c); }, 0},
    {"Colour ink pass", 18, [](Raster& r, RunContext& c) { Raster d; ColourInkPass(r, d, c); }, 0},
    {"Vintage photo", 19, [](Raster& r, RunContext& c) { Raster d; VintagePhoto(r, d, c); }, 0},
    {"Painting 8", 20, [](Raster& r, RunContext& c) { Raster d = r; ExpressivePainting(r, d, c); }, 0},
    {"Pen & Ink sketch 2", 21, [](Raster& r, RunContext& c) { PenInkThreshold(r, c); }, 0},
    {"Pen & Ink 2 smoothing", 21, [](Raster& r, RunContext& c) { SmoothInkLines(r, c); }, 0},
    {"Emergence", 22, [](Raster& r, RunContext& c) { Raster d = r; RandomPolygons(r, d, c); }, 0},
    {"Pencil sketch 4", 23, [](Raster& r, RunContext& c) { Raster d; TexturePencilSketch(r, d, c); }, 0},
    {"Pencil sketch 5", 24, [](Raster& r, RunContext& c) { Raster d(r.width(), r.height()); PencilSketch5(r, d, c); }, 0},
    {"Emergence 2", 25, [](Raster& r, RunContext& c) { Raster d = r; ShadedTriangles(r, d, c); }, 0},
    {"Linear halftoning", 26, [](Raster& r, RunContext& c) {
       c.settings.setParam(0, 4);  // cells of 6: a band fits in the rows, the last cell reaches column 32768
       // The output is sized like the picture before the call, so its rows are as wide as the
       // source's.
       Raster d(r.width(), r.height());
       HalftoneLines(r, d, c);
     }, 0},
};

// Each case runs at `widest`, expecting no exception, and at `widest` + 1, expecting
// PlatformError. For example, IncreaseContrast runs at kRowPixels - 12 and must pass, then at
// kRowPixels - 11 and must raise. A case whose `widest` is 0 only runs at kRowPixels + 1.
TEST(ColumnLimit, OneColumnBeyondTheRowViewRaisesInEveryRoutine) {
  for (const Case& c : kRoutines) {
    // A `widest` of 0 stands for kRowPixels, so the failing width is still one column past the row
    // view.
    const int widest = c.widest ? c.widest : kRowPixels;
    for (int width : {widest, widest + 1}) {
      if (width == widest && !c.widest) continue;
      test::TestRun run;
      // Every run starts from a new TestRun with the paint textures loaded, so no settings, store
      // or context state passes from one case or width to the next.
      run.store.LoadPaintTextures();
      // Effect routines get the settings row of their code selected and switched to before the
      // run, so they read that effect's sliders. Routines with code -1 leave the settings as a new
      // TestRun has them.
      if (c.code >= 0) {
        run.settings.selectRow(EffectSettings::RowOfCode(c.code));
        run.settings.switchEffect();
      }
      // Only 12 rows are used, so the work of each run is set mostly by its width.
      Raster picture = test::NoisePicture(width, 12);
      // The failure message carries the case name, so a routine that fails to raise, or raises too
      // early, is identified.
      if (width > widest) {
        EXPECT_THROW(c.run(picture, run.ctx), PlatformError) << c.name;
      } else {
        EXPECT_NO_THROW(c.run(picture, run.ctx)) << c.name;
      }
    }
  }
}

// Turning a picture kRowPixels + 1 wide writes rows only 3 pixels wide, so it succeeds and leaves
// width 3. Turning a 3-wide picture of kRowPixels + 1 rows would write rows that long, so it
// raises. The comparison with `before` shows the picture is left untouched when it raises.
TEST(ColumnLimit, AQuarterTurnInPlaceRaisesOnlyForRowsItWrites) {
  // `before` is overwritten before it is first compared, so only the tall picture's copy matters.
  Raster wide = test::NoisePicture(kRowPixels + 1, 3), before = wide;
  Rotate90InPlace(wide, 90);
  EXPECT_EQ(wide.width(), 3);
  Raster tall = test::NoisePicture(3, kRowPixels + 1);
  before = tall;
  EXPECT_THROW(Rotate90InPlace(tall, 90), PlatformError);
  EXPECT_EQ(tall, before);
}

}  // namespace
}  // namespace ol
