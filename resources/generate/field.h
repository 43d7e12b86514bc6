#pragma once
// Float pictures for the generators: periodic gradient noise, blurs, relief
// shading and soft stamps. Coordinates wrap, so tiles repeat without seams.
#include <vector>

#include "platform/raster.h"
#include "resources/generate/picture_random.h"

namespace ol::gen {

inline int Wrap(int a, int n) { return ((a % n) + n) % n; }

struct Field {
  Field(int width, int height, float value = 0.f)
      : w(width), h(height), v(std::size_t(width) * height, value) {}
  float& at(int x, int y) { return v[std::size_t(y) * w + x]; }
  float at(int x, int y) const { return v[std::size_t(y) * w + x]; }
  float wrapped(int x, int y) const { return at(Wrap(x, w), Wrap(y, h)); }
  // Bilinear, wrapping.
  float sample(double x, double y) const;
  double mean() const;

  int w, h;
  std::vector<float> v;
};

// Gradient noise in about -0.7..0.7 that repeats over the field, from a
// lattice of cellsX x cellsY cells.
Field PeriodicNoise(int w, int h, int cellsX, int cellsY, PictureRandom& rng);
// Octaves of PeriodicNoise, the first with cells of about cellW x cellH
// pixels, each next one half as large and `gain` times as strong.
Field Fractal(int w, int h, double cellW, double cellH, int octaves, double gain, PictureRandom& rng);

// Repeated box blurs, wrapping (three passes approach a Gaussian).
void Blur(Field& f, int radius, int passes = 3);
// Mean 0, standard deviation 1.
void Normalise(Field& f);
// Light falling from `angle` (radians) on the height field: 0 flat, positive
// lit, negative shaded.
Field Relief(const Field& height, double angle, double strength);

// Adds `amount` over a disc with a soft rim of `soft` pixels, wrapping.
void Stamp(Field& f, double x, double y, double radius, double amount, double soft = 1.0);

// Values taken as 0..255, rounded and clamped.
Raster GreyRaster(const Field& f);
Raster ColourRaster(const Field& r, const Field& g, const Field& b);
void AddScaled(Field& to, const Field& from, double k);

// Graphite or ink on paper: grey falls from white toward floor as
// exp(-k x ink). FitInkToMean finds the k that gives the mean grey asked for.
Field InkToGrey(const Field& ink, double k, double white, double floor);
double FitInkToMean(const Field& ink, double white, double floor, double targetMean);

// Copies a cell picture into an atlas at (col, row).
void PutCell(Raster& atlas, const Raster& cell, int col, int row);

}  // namespace ol::gen
