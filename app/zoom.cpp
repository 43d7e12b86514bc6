/*
 * Works out the new zoom percentage for each way the zoom can change: continuous zooming, fitting
 * the picture, the zoom box, right clicks, keys and the wheel. Each function is pure and reads
 * only its arguments, so nothing is shared between calls. ContinuousZoomTick builds on
 * ContinuousZoom. Most results pass through ClampZoom, while FitZoom caps at ten times kMaxZoom
 * instead.
 */
#include "app/zoom.h"

#include <algorithm>
#include <cstdint>

namespace ol {

int ClampZoom(int percent) { return std::clamp(percent, kMinZoom, kMaxZoom); }

int ContinuousZoom(int p, int s, ZoomDirection direction) {
  switch (direction) {
    // Each step grows with the step size and with the zoom itself, and the divisions truncate. For
    // example, p=100 and s=10 gives 100-2-2=96 going out and 100+2+3=105 going in.
    case ZoomDirection::Out: return ClampZoom(p - s / 5 - p / 35);
    case ZoomDirection::In: return ClampZoom(p + s / 4 + p / 30);
    case ZoomDirection::None: break;
  }
  // None leaves p unclamped.
  return p;
}

int ContinuousZoomTick(int p, int s, ZoomDirection direction) {
  const int next = ContinuousZoom(p, s, direction);
  // At low zooms both truncated terms can be zero. For example, p=10 and s=3 going in gives
  // 10+0+0=10, so the tick forces a one-percent move instead. At a range end ClampZoom holds the
  // zoom where it is.
  if (next != p || direction == ZoomDirection::None) return next;
  return ClampZoom(direction == ZoomDirection::In ? p + 1 : p - 1);
}

int FitZoom(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 100;
  // The products are taken in 64 bits so that a large box times 100 cannot overflow. For example,
  // an 800x600 box and a 1600x1200 picture give a=50 and b=50.
  std::int64_t a = std::int64_t{boxWidth} * 100 / pictureWidth;
  std::int64_t b = std::int64_t{boxHeight} * 100 / pictureHeight;
  // The smaller ratio fits both sides. Clamping to 0..10000 keeps the value castable to int.
  return static_cast<int>(std::clamp<std::int64_t>(std::min(a, b), 0, kMaxZoom * 10));
}

bool IsNumber(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> ZoomBoxValue(const std::string& text, int current) {
  int value = current;
  if (!text.empty() && IsNumber(text)) {
    // Ten or more digits could exceed int in stoi, so such text is refused before converting. Nine
    // digits always fit.
    if (text.size() > 9) return std::nullopt;
    value = std::stoi(text);
  }
  // Empty text keeps the current value, and that value is range-checked too.
  if (value < kMinZoom || value > kMaxZoom) return std::nullopt;
  return value;
}

std::optional<int> RightClickZoomOut(int zoom) {
  // Steps of 100 above 100 %, then steps of 10. For example, 250 gives 150 and 50 gives 40, while
  // 14 or less gives nullopt.
  if (zoom > 100) return zoom - 100;
  if (zoom > 14) return zoom - 10;
  return std::nullopt;
}

std::optional<int> RightClickZoomIn(int zoom) {
  // For example, 900 gives 1000, and 901 or more gives nullopt.
  if (zoom <= 900) return ClampZoom(zoom + 100);
  return std::nullopt;
}

int KeyZoomIn(int zoom) {
  // Below 100 the zoom rounds up to the next ten, capped at 100: 45 gives 50 and 95 gives 100.
  // From 100 up it goes to the next hundred: 100 gives 200 and 950 gives 1000.
  if (zoom < 100) return std::min(100, (zoom / 10 + 1) * 10);
  return ClampZoom((zoom / 100 + 1) * 100);
}

int KeyZoomOut(int zoom) {
  // Above 100 the zoom rounds down to the previous hundred, stopping at 100: 250 gives 200 and 150
  // gives 100. At or below 100 it goes to the previous ten: 100 gives 90, and 10 gives 0, which is
  // clamped to 5.
  if (zoom > 100) return std::max(100, (zoom - 1) / 100 * 100);
  return ClampZoom((zoom - 1) / 10 * 10);
}

int WheelZoom(int zoom, int delta) {
  // Only the sign of delta counts, not its size.
  if (delta < 0) return ClampZoom(zoom - 5);
  if (delta > 0) return ClampZoom(zoom + 5);
  return zoom;
}

}  // namespace ol
