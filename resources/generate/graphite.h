#pragma once
// Graphite laid with a pencil: strokes of tapering pressure deposited into an
// ink field, and the paper tooth that lets only its peaks take the graphite.
#include "resources/generate/field.h"

namespace ol::gen {

struct PencilStroke {
  double x, y;      // start
  double angle;     // radians, along the stroke
  double length;    // pixels
  double radius;    // half the lead's width
  double pressure;  // ink at the middle of the stroke
  double bend;      // change of angle over the whole stroke
};

// Deposits one stroke, pressure rising and falling along it, wrapping.
void DrawPencilStroke(Field& ink, const PencilStroke& s);
// Paper tooth up to 1: how much graphite each spot takes; the deeper the
// tooth (0..1), the more the valleys stay bare.
Field PaperTooth(int w, int h, double depth, PictureRandom& rng);
void MultiplyBy(Field& f, const Field& by);

}  // namespace ol::gen
