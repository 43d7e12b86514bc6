#pragma once
// Paper and paint surfaces: the light that shades them, the random tooth of
// pressed paper, a picture that repeats one pixel short of its size, and the
// level sets of washes.
#include <cmath>

#include "resources/generate/field.h"

namespace ol::gen {

// The angle of a light at the top left, for Relief().
constexpr double kFromTopLeft = M_PI / 4;

// Tooth of pressed paper: rounded bumps of random size around jittered
// points, about `cell` pixels apart, 1 on their tops and 0 in the narrow
// valleys between them. Repeats over the field.
Field PaperBumps(int w, int h, double cell, PictureRandom& rng);

// A w x h picture of a field that repeats every f.w x f.h pixels: readers
// wrap one pixel short of the picture, so its last column and row repeat
// the first ones.
Field RepeatTo(const Field& f, int w, int h);

// Distance in pixels inside the level set f > level, from the local slope;
// negative outside.
Field DepthInside(const Field& f, double level);

// Values scaled to mean 0 and standard deviation 1, then spread around level.
void Spread(Field& f, double level, double spread);

}  // namespace ol::gen
