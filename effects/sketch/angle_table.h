#pragma once
// Stroke angles of every Sobel gradient pair (gx, gy) in -255..255.
namespace ol {

class AngleTable {
 public:
  static constexpr int kSpan = 255;
  double at(int gx, int gy) const { return angles_[gx + kSpan][gy + kSpan]; }
  static const AngleTable& instance();

 private:
  AngleTable();
  double angles_[2 * kSpan + 1][2 * kSpan + 1];
};

}  // namespace ol
