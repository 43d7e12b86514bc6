/*
 * Builds a pencil drawing: optional block contrast on src, then a white destination whose rows are
 * filled with pencil tones picked from each pixel's grey level lowered by its edge strength, an
 * optional blend toward the source's hues, and finishing over the whole tile. RunRowBands draws
 * the rows; its continue callback reports progress, pumps events outside preview and stops on
 * abort. The colour and finishing stages run only when every row was drawn.
 */
#include "effects/sketch/texture_pencil_sketch.h"

#include <algorithm>
#include <cstdlib>

#include "effects/sketch/pencil_tones.h"
#include "effects/sketch/row_bands.h"
#include "effects/sketch/sketch_paper.h"
#include "platform/arith.h"
#include "platform/canvas.h"
#include "platform/hls.h"
#include "raster/block_contrast.h"
#include "raster/row_loops.h"

namespace ol {

namespace {

struct ToneParams {
  int threshold, intensity, lighten;
  explicit ToneParams(const EffectSettings& s) : threshold(s.param(0)), intensity(s.param(1)), lighten(s.param(3)) {}
};

// Sum of the absolute channel differences, 0..765.
int Distance(Bgr p, Bgr q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }

void ToneRow(const Raster& src, int y, const PencilTones& tones, const ToneParams& p, Bgr* out) {
  const Bgr* row = src.scanLine(y);
  const Bgr* above = src.scanLine(y > 0 ? y - 1 : y);
  for (int x = 0; x < src.width(); ++x) {
    const Bgr c = row[x];
    // Edge strength is the mean distance to the pixel above (the pixel itself on row 0) and to the
    // pixel on the left; column 0 has none.
    int e = x == 0 ? 0 : (Distance(above[x], c) + Distance(row[x - 1], c)) / 2;
    if (e < p.threshold) e = 0;
    // Tone is the grey mean minus intensity * edge / 128, shifted by lighten - 128: grey 200, edge
    // 64, intensity 100 and lighten 128 give 200 - 50 = 150.
    const int t = std::clamp((c.r + c.g + c.b) / 3 - p.intensity * e / 128 + (p.lighten - 128), 0, 255);
    out[x] = tones.at(t, x, y);
  }
}

// The drawing's luminance with the source's hue and most of its saturation,
// dark source pixels losing their colour.
Bgr Recoloured(Bgr source, Bgr drawing) {
  const Hls s = ColorRGBToHLS(ToColour(source));
  // Saturation drops to nine tenths, capped at 240, then fades linearly below luminance 30:
  // luminance 15 halves it.
  int saturation = std::min(240, s.saturation * 9 / 10);
  if (s.luminance < 30) saturation = saturation * s.luminance / 30;
  const Hls d = ColorRGBToHLS(ToColour(drawing));
  // The drawing's luminance, raised by a tenth of the saturation and capped at 240, keeps the
  // pencil shading under the source's hue.
  const int luminance = std::min(240, saturation / 10 + d.luminance);
  return ToBgr(ColorHLSToRGB(s.hue, luminance, saturation));
}

void ColourStage(const Raster& src, Raster& dst, int weight) {
  const int w = dst.width(), h = dst.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 0; y < h; ++y) {
    const Bgr* in = src.scanLine(y);
    Bgr* out = dst.scanLine(y);
    for (int x = 0; x < w; ++x) {
      const Bgr k = Recoloured(in[x], out[x]);
      Bgr& d = out[x];
      // Blends by weight out of 255: weight 255 gives the recoloured pixel, and 0 would leave the
      // drawing.
      d = Bgr{std::uint8_t(((255 - weight) * d.b + weight * k.b) / 255),
              std::uint8_t(((255 - weight) * d.g + weight * k.g) / 255),
              std::uint8_t(((255 - weight) * d.r + weight * k.r) / 255)};
    }
  }
}

}  // namespace

void TexturePencilSketch(Raster& src, Raster& dst, RunContext& ctx) {
  ctx.rng().seed = 1969;
  ctx.progress(0, 1, 1, 3);
  if (ctx.settings.param(2) > 0) BlockContrast(src, ctx.settings.param(2), ctx);
  ctx.progress(0, 1, 2, 3);
  if (src.width() > kRowPixels) raiseRange();
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
  const PencilTones tones(ctx.store);
  const int h = src.height();
  auto mayDrawRow = [&](int y) {
    ctx.progress(y - 1, h - 2, 3, 3);
    if (!ctx.preview) ctx.pump();
    return !ctx.aborted();
  };
  // Row 0 is checked before the bands start; each later row y + 1 is checked once row y is drawn,
  // and after the last row there is none to check.
  if (h > 0 && !mayDrawRow(0)) return;
  const ToneParams params(ctx.settings);
  const bool finished = RunRowBands(
      dst, 0, h - 1, WorthThreads(std::int64_t{src.width()} * h),
      [&](int y) { ToneRow(src, y, tones, params, dst.scanLine(y)); },
      [&](int y) { return y == h - 1 || mayDrawRow(y + 1); });
  if (!finished) return;
  // The colour blend reads the source after the block contrast, since src was changed in place.
  if (const int weight = ctx.settings.param(4); weight > 0) ColourStage(src, dst, weight);
  FinishOnWholeTile(dst, PencilToneTextureStrength(ctx.settings), ctx);
}

}  // namespace ol
