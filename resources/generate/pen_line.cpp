/*
 * Walks a pen line in steps of about 0.35 pixel and stamps an anti-aliased disc at each step, its
 * width scaled by the pressure at that point. Discs raise cover by the larger value, so
 * overlapping steps never add up beyond full ink.
 */
#include "resources/generate/pen_line.h"

#include <algorithm>
#include <cmath>

namespace ol::gen {

namespace {

// Width share at t (0 start .. 1 end): a small swell where the nib lands,
// then the taper of the lift.
double Pressure(const PenLine& line, double t) {
  double landing = 1 + 0.1 * std::max(0.0, 1 - t / 0.05);
  // The lift factor is 1 until the last liftShare of the line, then falls to 0 at the end; with
  // liftShare 0.2 at t = 0.9 it is 0.5^0.8 ≈ 0.57, so the width share is 0.3 + 0.7 × 0.57 ≈ 0.70.
  double lift = std::pow(std::clamp((1 - t) / line.liftShare, 0.0, 1.0), 0.8);
  double wave = 1 + 0.22 * std::sin(2 * M_PI * 1.3 * t + line.wave);
  return line.weight * landing * wave * (0.3 + 0.7 * lift);
}

void CoverDisc(Field& cover, double x, double y, double radius) {
  int x0 = int(std::floor(x - radius - 1)), x1 = int(std::ceil(x + radius + 1));
  int y0 = int(std::floor(y - radius - 1)), y1 = int(std::ceil(y + radius + 1));
  double reach = (radius + 0.5) * (radius + 0.5);
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      double dx = px + 0.5 - x, dy = py + 0.5 - y, d2 = dx * dx + dy * dy;
      if (d2 >= reach) continue;
      // Cover falls linearly over one pixel at the rim, giving the anti-aliased edge; the box is
      // padded by a pixel so that ramp is never clipped.
      float c = float(std::min(1.0, radius + 0.5 - std::sqrt(d2)));
      float& at = cover.at(Wrap(px, cover.w), Wrap(py, cover.h));
      at = std::max(at, c);
    }
}

}  // namespace

void InkPenLine(Field& cover, const PenLine& line, double width) {
  constexpr double kStep = 0.35;
  // At least two steps, so even a very short line gets a start and an end disc; a 10-pixel line
  // gets 28 steps and 29 discs.
  int steps = std::max(2, int(line.length / kStep));
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps, along = t * line.length;
    // The bow is a parabola, zero at both ends and largest at the middle; the waver is two slow
    // sines multiplied together, applied along the normal (-dy, dx).
    double side = line.bow * (1 - (2 * t - 1) * (2 * t - 1)) +
                  line.waver * std::sin(along / 11 + line.wave) * std::sin(along / 29 + 2 * line.wave);
    double x = line.x + line.dx * along - line.dy * side;
    double y = line.y + line.dy * along + line.dx * side;
    CoverDisc(cover, x, y, std::max(0.3, width * Pressure(line, t)) / 2);
  }
}

}  // namespace ol::gen
