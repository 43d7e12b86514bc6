/*
 * Fits a drawing into a frame picture: the frame copy may turn to portrait, its opening is
 * measured, the scale from opening to drawing sizes a tinted, resized frame, and the drawing is
 * copied into its opening before the result replaces bmp.
 */
#include "raster/pictured_frame.h"

#include <algorithm>
#include <cstdint>

#include "platform/canvas.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"

namespace ol {

namespace {

constexpr std::int64_t kOne = 20000;  // fixed-point one of the scale factors

std::uint8_t AddClamped(std::uint8_t c, int amount) { return std::uint8_t(std::clamp(c + amount, 0, 255)); }

}  // namespace

void TintRaster(Raster& bmp, FrameTint tint) {
  Bgr* p = bmp.data();
  for (std::size_t i = 0, n = std::size_t(bmp.width()) * bmp.height(); i < n; ++i)
    p[i] = Bgr{AddClamped(p[i].b, tint.blue), AddClamped(p[i].g, tint.green), AddClamped(p[i].r, tint.red)};
}

FrameOpening FindFrameOpening(const Raster& frame) {
  const int w = frame.width(), h = frame.height(), mx = w / 2, my = h / 2;
  FrameOpening o;
  // Each scan walks outward from a quarter of the way in while pixels are opening-coloured; if the
  // start pixel is not, that margin stays 0. For w = 400 with opening columns 50..349: left = 50,
  // right = 400 - 349 - 3 = 48.
  for (int x = w / 4; x > 0 && IsOpening(frame.at(x, my)); --x) o.left = x;
  for (int x = w - w / 4; x < w - 1 && IsOpening(frame.at(x, my)); ++x) o.right = w - x - 3;
  for (int y = h / 4; y > 0 && IsOpening(frame.at(mx, y)); --y) o.top = y;
  for (int y = h - h / 4; y < h - 1 && IsOpening(frame.at(mx, y)); ++y) o.bottom = h - y - 3;
  return o;
}

void FitIntoFrame(Raster& bmp, Raster frame, FrameTint tint) {
  if (bmp.width() < bmp.height() && frame.height() < frame.width()) Rotate90InPlace(frame, 90);
  const int w = frame.width(), h = frame.height();
  const FrameOpening o = FindFrameOpening(frame);
  const std::int64_t openW = w - (o.left + o.right), openH = h - (o.top + o.bottom);
  if (openW <= 0 || openH <= 0) raiseDivByZero();
  // Fixed-point scale: a 600-wide drawing in a 300-wide opening gives sx = 40000, so a 400-wide
  // frame becomes 800 wide and a 50-pixel left margin becomes 100.
  const std::int64_t sx = bmp.width() * kOne / openW, sy = bmp.height() * kOne / openH;
  const std::int64_t outW = w * sx / kOne, outH = h * sy / kOne - 1;
  if (outW * std::max<std::int64_t>(outH, 0) > kMaxRasterPixels) raiseRange();
  Raster framed(int(outW), int(std::max<std::int64_t>(outH, 0)));
  // The frame is a by-value copy, so the turn and the tint leave the caller's frame unchanged.
  if (tint.red || tint.green || tint.blue) TintRaster(frame, tint);
  SmoothResize(frame, framed);
  const int left = int(o.left * sx / kOne), top = int(o.top * sy / kOne);
  CopyRect(framed, Rect{left, top, left + bmp.width(), top + bmp.height()}, bmp,
           Rect{0, 0, bmp.width(), bmp.height()});
  bmp = std::move(framed);
}

}  // namespace ol
