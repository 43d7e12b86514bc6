/*
 * Draws frames around a picture. DrawFrameOutline lays inset rings and InsetShadow shades the
 * panel edges, blurring the top-left corner. PaintBrushstrokeFrame paints four bands: each band is
 * copied, random strokes are painted from it over the frame fill colour, and MergeBand blends the
 * strokes back with a ramp toward the picture. The busy and brush-frame flags on the context are
 * held on for the whole frame and cleared at its end.
 */
#include "app/frame_finishing.h"

#include <algorithm>

#include "effects/paint/random_strokes.h"
#include "platform/canvas.h"
#include "raster/blur.h"
#include "raster/triptych_frame.h"

namespace ol {

void DrawInsetRing(Raster& bmp, int a, Bgr colour) {
  // The ring's right and bottom lines sit on the last pixel inside the inset a.
  const int right = bmp.width() - a - 1, bottom = bmp.height() - a - 1;
  DrawLine(bmp, a, a, right, a, colour);
  DrawLine(bmp, right, a, right, bottom, colour);
  DrawLine(bmp, right, bottom, a, bottom, colour);
  DrawLine(bmp, a, bottom, a, a, colour);
}

int DrawFrameOutline(Raster& framed, int margin, bool lined, Bgr fill, Bgr line) {
  // Example: margin 40 gives fill rings at 20 and 21; with a line, margin becomes 35, the line
  // ring sits at 17, and 35 is returned.
  const int h = margin / 2;
  DrawInsetRing(framed, h, fill);
  DrawInsetRing(framed, h + 1, fill);
  if (!lined) return margin;
  margin -= 5;
  DrawInsetRing(framed, margin / 2, line);
  return margin;
}

void InsetShadow(Raster& bmp) {
  ShadePanelEdges(bmp, 0, 0, bmp.width(), bmp.height());
  // Only the top-left 10 x 10 corner is blurred after the shading.
  Raster corner(10, 10);
  CopyRect(corner, Rect{0, 0, 10, 10}, bmp, Rect{0, 0, 10, 10});
  Blur3x3(corner);
  CopyRect(bmp, Rect{0, 0, 10, 10}, corner, Rect{0, 0, 10, 10});
}

namespace {

// Per band index k (0 outermost): the share of the picture, in fives of a
// per cent, or -1 where the picture stays.
int PictureShare(int k, int b, bool outerFirst) {
  const int half = b / 2;
  if (outerFirst) {
    // Example: b = 40 gives half 20; k up to 21 gives 0, all strokes, and k = 22 keeps 10 per cent
    // of the picture.
    if (k <= half + 1) return 0;
    const int d = k - half;
    // Past 20 steps (100 per cent) the picture stays untouched, which happens only in bands wider
    // than about 40.
    return d <= 20 ? d : -1;
  }
  // Bottom and right bands have strokes on their outer half and ramp inward. Example: b = 40 gives
  // d = 20, full picture, at k = 0.
  if (k > half) return 0;
  const int d = half - k;
  return d <= 20 ? d : -1;
}

void MergeBand(Raster& bmp, const Raster& strokes, Rect band, FrameEdge edge) {
  const bool rows = edge == FrameEdge::Top || edge == FrameEdge::Bottom;
  const bool outerFirst = edge == FrameEdge::Top || edge == FrameEdge::Left;
  const int b = rows ? band.height() : band.width();
  for (int y = std::max(band.top, 0); y < std::min(band.bottom, bmp.height()); ++y) {
    Bgr* out = bmp.scanLine(y);
    // The strokes raster is indexed from the band's corner while the loops clamp to bmp.
    const Bgr* in = strokes.scanLine(y - band.top);
    for (int x = std::max(band.left, 0); x < std::min(band.right, bmp.width()); ++x) {
      const int k = rows ? y - band.top : x - band.left;
      const int d = PictureShare(k, b, outerFirst);
      if (d < 0) continue;
      const Bgr s = in[x - band.left];
      Bgr& p = out[x];
      // Example: d = 10 takes 50 per cent of each.
      auto blend = [d](int i, int st) { return std::uint8_t((5 * d * i + (100 - 5 * d) * st) / 100); };
      p = Bgr{blend(p.b, s.b), blend(p.g, s.g), blend(p.r, s.r)};
    }
  }
}

}  // namespace

// Stroke size grows with the band's thickness up to a cap. Example: b = 60 gives 40, and b = 400
// is capped at 120.
BandStrokes AcrossStrokes(int b) { return BandStrokes{std::min(b / 3 + 20, 120), 40, 190}; }
BandStrokes DownStrokes(int b) { return BandStrokes{std::min(b / 3 + 18, 100), 55, 230}; }

void PaintFrameBand(Raster& bmp, Rect band, FrameEdge edge, BandStrokes args, RunContext& ctx) {
  Raster picture(band.width(), band.height());
  CopyRect(picture, Rect{0, 0, band.width(), band.height()}, bmp, band);
  Raster strokes(band.width(), band.height());
  strokes.fill(ToBgr(ctx.settings.FrameFillColor));
  RandomBrushStrokes(picture, strokes, args.minSize, 150, args.count, 0, args.precision, ctx);
  // The busy flag is set again after the strokes are painted, so it is on for the merge whatever
  // the routine left.
  ctx.flags.Processing = true;
  MergeBand(bmp, strokes, band, edge);
}

void PaintBrushstrokeFrame(Raster& bmp, int margin, RunContext& ctx) {
  ctx.centerPanes();
  ctx.flags.PaintingBrushFrame = true;
  ctx.flags.Processing = true;
  // The band is even and at least 10. Example: margin 25 gives 24, and margin 7 gives 10.
  const int b = std::max(10, (margin / 2) * 2), w = bmp.width(), h = bmp.height();
  PaintFrameBand(bmp, Rect{0, 0, w, b}, FrameEdge::Top, AcrossStrokes(b), ctx);
  PaintFrameBand(bmp, Rect{0, h - b, w, h}, FrameEdge::Bottom, AcrossStrokes(b), ctx);
  // The side bands span the full height, so the corners are merged a second time over the strokes
  // the top and bottom bands left there.
  PaintFrameBand(bmp, Rect{0, 0, b, h}, FrameEdge::Left, DownStrokes(b), ctx);
  PaintFrameBand(bmp, Rect{w - b, 0, w, h}, FrameEdge::Right, DownStrokes(b), ctx);
  // The pane is shown once, after all four bands.
  ctx.showPartial(bmp);
  ctx.flags.Processing = false;
  ctx.flags.PaintingBrushFrame = false;
}

}  // namespace ol
