#pragma once
// The shared zoom percentage of the two panes: its range and the ways the
// commands, keys, wheel, toolbar and zoom box change it.
#include <optional>
#include <string>

namespace ol {

constexpr int kMinZoom = 5;
constexpr int kMaxZoom = 1000;

int ClampZoom(int percent);

enum class ZoomDirection { None = -1, Out = 1, In = 3 };

// One tick of the continuous zoom from position p at acceleration step s
// (divisions truncate), clamped to the range.
int ContinuousZoom(int p, int s, ZoomDirection direction);
// The same, moving at least one percent while the zoom is within its range,
// so that every tick and a click of the zoom buttons is seen at low zooms.
int ContinuousZoomTick(int p, int s, ZoomDirection direction);

// The largest zoom at which the picture fits the paint box (not capped).
int FitZoom(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight);

// The zoom box's Enter: empty or digits only, and within 5..1000; anything
// else leaves the zoom as it is (nullopt).
bool IsNumber(const std::string& text);
std::optional<int> ZoomBoxValue(const std::string& text, int current);

// Right clicks on the toolbar's "zoom –" and "zoom +".
std::optional<int> RightClickZoomOut(int zoom);
std::optional<int> RightClickZoomIn(int zoom);

// Ctrl++ and Ctrl+-: steps of 10 up to 100 %, of 100 above, stopping at
// 100 % on the way and at the range's ends.
int KeyZoomIn(int zoom);
int KeyZoomOut(int zoom);

// A wheel turn moves the zoom by 5.
int WheelZoom(int zoom, int delta);

}  // namespace ol
