/*
 * Keeps the resize dialog's boxes in step with each other. Edit1 and Edit2 hold the width and
 * height in pixels, Edit3 and Edit4 the same sides as per cent of the natural size, and ScrollBar1
 * and ScrollBar2 the pixel values clamped to the limits. Each key-up or scroll handler first
 * brings its own side into line. Synchronize then carries the change to the other side while
 * CheckBox1, the keep-ratio box, is ticked. FormActivate must run first, since it sets W0 and H0,
 * which every per-cent and ratio computation divides by.
 */
#include "dialogs/resize_model.h"

#include <algorithm>
#include <cstdint>

#include "app/zoom.h"

namespace ol {

namespace {

// A box of digits only, saturated at `cap` so that a long run of digits
// cannot overflow.
int DigitsValue(const std::string& text, int cap) {
  std::int64_t value = 0;
  for (char c : text) {
    // An empty text gives 0. Once the value passes cap, cap + 1 comes back, so callers can tell an
    // over-large entry from one equal to cap: with cap 300, "99999" returns 301 after its third
    // digit.
    value = value * 10 + (c - '0');
    if (value > cap) return cap + 1;
  }
  return static_cast<int>(value);
}

// Past the raster limits; the resampling refuses such a size.
constexpr int kLargestSide = 1 << 30;

int Clamp(int value, int max) { return std::clamp(value, 1, max); }

// The other side at the same ratio, in x1000 fixed point.
int Follow(const std::string& side, int naturalSide, int naturalOther) {
  const std::int64_t value = DigitsValue(side, kLargestSide);
  // For width 1500 of a natural 3000 x 2000: 1500 * 1000 / 3000 = 500, then 500 * 2000 / 1000 =
  // 1000. The ratio is truncated to three decimals.
  return static_cast<int>(value * 1000 / naturalSide * naturalOther / 1000);
}

struct Side {
  std::string& pixels;
  std::string& percent;
  int& bar;
  int natural;
};

// The pixel box after a key release.
void PixelsKeyUp(Side s, int max) {
  // A box that fails IsNumber resets its whole side to the natural size at 100 %, and the steps
  // below then run on the reset text.
  if (!IsNumber(s.pixels)) {
    s.pixels = std::to_string(s.natural);
    s.bar = s.natural;
    s.percent = "100";
  }
  // An empty box reaching here counts as 0: the box and the per cent show 0, while the bar is
  // clamped to 1.
  if (s.pixels.empty()) s.pixels = "0";
  int value = DigitsValue(s.pixels, max);
  // The cap + 1 from DigitsValue is brought back to max, so the box shows the largest size
  // allowed.
  if (value > max) value = max;
  s.pixels = std::to_string(value);
  s.bar = Clamp(value, max);
  // The per cent is worked out from the entered value and truncated: 1500 of a natural 4000 shows
  // 37.
  s.percent = std::to_string(static_cast<std::int64_t>(value) * 100 / s.natural);
}

// The per-cent box after a key release.
void PercentKeyUp(Side s, int max) {
  if (!IsNumber(s.percent)) {
    s.pixels = std::to_string(s.natural);
    s.bar = s.natural;
    s.percent = "100";
  }
  if (s.percent.empty()) s.percent = "0";
  int percent = DigitsValue(s.percent, 300);
  // The per cent is capped at 300. The pixel box then takes the bar's clamped value, so 10 % of a
  // natural 3 is 0 pixels and is shown as 1.
  if (percent > 300) s.percent = "300", percent = 300;
  s.bar = Clamp(static_cast<int>(static_cast<std::int64_t>(percent) * s.natural / 100), max);
  s.pixels = std::to_string(s.bar);
}

}  // namespace

void ResizeModel::FormActivate(int naturalWidth, int naturalHeight) {
  // At least 1, so every later division by W0 or H0 is defined.
  W0 = std::max(naturalWidth, 1);
  H0 = std::max(naturalHeight, 1);
  Edit1 = std::to_string(W0);
  Edit2 = std::to_string(H0);
  Edit3 = Edit4 = "100";
  ScrollBar1 = W0;
  ScrollBar2 = H0;
  CheckBox2 = false;
  CheckBox1 = true;
}

void ResizeModel::Synchronize(int changed) {
  // With keep ratio off, each side stays as its own handler left it.
  if (!CheckBox1) return;
  // changed names the side that was edited. With 2 the height follows the width, with anything
  // else the width follows the height, and the per cent is copied across unchanged.
  if (changed == 2) {
    Edit2 = std::to_string(Follow(Edit1, W0, H0));
    Edit4 = Edit3;
  } else {
    Edit1 = std::to_string(Follow(Edit2, H0, W0));
    Edit3 = Edit4;
  }
  // Both bars are recomputed from the boxes, so the bar of the side that followed matches its new
  // text.
  ScrollBar1 = Clamp(DigitsValue(Edit1, MaxWidth()), MaxWidth());
  ScrollBar2 = Clamp(DigitsValue(Edit2, MaxHeight()), MaxHeight());
}

void ResizeModel::Edit1KeyUp() {
  PixelsKeyUp({Edit1, Edit3, ScrollBar1, W0}, MaxWidth());
  Synchronize(2);
  CheckBox2 = false;
}

void ResizeModel::Edit2KeyUp() {
  PixelsKeyUp({Edit2, Edit4, ScrollBar2, H0}, MaxHeight());
  Synchronize(1);
  CheckBox2 = false;
}

void ResizeModel::Edit3KeyUp() {
  PercentKeyUp({Edit1, Edit3, ScrollBar1, W0}, MaxWidth());
  Synchronize(2);
  CheckBox2 = false;
}

void ResizeModel::Edit4KeyUp() {
  PercentKeyUp({Edit2, Edit4, ScrollBar2, H0}, MaxHeight());
  Synchronize(1);
  CheckBox2 = false;
}

void ResizeModel::ScrollBar1Change(int position) {
  ScrollBar1 = Clamp(position, MaxWidth());
  Edit1 = std::to_string(ScrollBar1);
  // The per cent comes from the bar's clamped value, widened to 64 bits so that a large size times
  // 100 cannot overflow.
  Edit3 = std::to_string(static_cast<std::int64_t>(ScrollBar1) * 100 / W0);
  Synchronize(2);
  CheckBox2 = false;
}

void ResizeModel::ScrollBar2Change(int position) {
  ScrollBar2 = Clamp(position, MaxHeight());
  Edit2 = std::to_string(ScrollBar2);
  Edit4 = std::to_string(static_cast<std::int64_t>(ScrollBar2) * 100 / H0);
  Synchronize(1);
  CheckBox2 = false;
}

void ResizeModel::KeepRatioTicked() {
  CheckBox1 = true;
  Synchronize(2);
  CheckBox2 = false;
}

void ResizeModel::DesktopSizeTicked(int desktopWidth, int desktopHeight) {
  CheckBox2 = true;
  // Ticking desktop size turns keep ratio off, so the desktop's two sides are taken as given
  // rather than forced to the picture's ratio.
  CheckBox1 = false;
  // The boxes show the desktop size itself, while the bars hold it clamped to the limits.
  Edit1 = std::to_string(desktopWidth);
  Edit2 = std::to_string(desktopHeight);
  ScrollBar1 = Clamp(desktopWidth, MaxWidth());
  ScrollBar2 = Clamp(desktopHeight, MaxHeight());
  Edit3 = std::to_string(static_cast<std::int64_t>(desktopWidth) * 100 / W0);
  Edit4 = std::to_string(static_cast<std::int64_t>(desktopHeight) * 100 / H0);
}

void ResizeModel::OkSize(int& width, int& height) {
  // If either box fails IsNumber, both boxes fall back to the natural size.
  if (!IsNumber(Edit1) || !IsNumber(Edit2)) {
    Edit1 = std::to_string(W0);
    Edit2 = std::to_string(H0);
  }
  // An entry above 2^30 comes back as 2^30 + 1.
  width = DigitsValue(Edit1, kLargestSide);
  height = DigitsValue(Edit2, kLargestSide);
}

}  // namespace ol
