#pragma once
// Stroke angles of every Sobel gradient pair (gx, gy) in -255..255.
namespace ol {

class AngleTable {
 public:
  static constexpr int kSpan = 255;
  double at(int gx, int gy) const { return angles_[gx + kSpan][gy + kSpan]; }
  // Cosine and sine of that angle in extended precision, worked out once.
  long double cosAt(int gx, int gy) const { return trig_[gx + kSpan][gy + kSpan][0]; }
  long double sinAt(int gx, int gy) const { return trig_[gx + kSpan][gy + kSpan][1]; }
  const long double* trigAt(int gx, int gy) const { return trig_[gx + kSpan][gy + kSpan]; }
  // The same cosine and sine rounded to floats, in a quarter of the memory.
  const float* nearTrigAt(int gx, int gy) const { return nearTrig_[gx + kSpan][gy + kSpan]; }
  // The table is larger than the caches: a loop over pixels asks for the
  // entry of a pixel a few columns ahead.
  void prefetchNear(int gx, int gy) const { __builtin_prefetch(nearTrig_[gx + kSpan][gy + kSpan]); }
  static const AngleTable& instance();

 private:
  AngleTable();
  void set(int gx, int gy, double a);
  void copy(int gx, int gy, int fromX, int fromY);
  double angles_[2 * kSpan + 1][2 * kSpan + 1];
  long double trig_[2 * kSpan + 1][2 * kSpan + 1][2];
  float nearTrig_[2 * kSpan + 1][2 * kSpan + 1][2];
};

}  // namespace ol
