#pragma once
// The machine shared by the two emergence effects; the shapes they lay are
// their only difference.
#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

class EmergenceShape {
 public:
  virtual ~EmergenceShape() = default;
  // Steps = p2 x 128 + this; the first (this - 2000) steps lay huge shapes.
  virtual int fixedSteps() const = 0;
  // Draws the corners of a shape of size r about (cx, cy) and its colours.
  virtual void draw(RandomGenerator& rng, const Raster& src, int cx, int cy, int r) = 0;
  // Lays the shape on Dst untested, or keeps it to lay later.
  virtual void paint(Raster& dst) = 0;
  // Whether a kept shape covers Dst's pixel (x, y), and its colour there.
  virtual bool keptPixel(int x, int y, Bgr& colour) const = 0;
  // Lays the kept shapes on Dst.
  virtual void layKept(Raster& dst) = 0;
  // Lays the shape on a copy of Dst's r x r patch at (patch.left,
  // patch.top) and keeps it there when it lowers the summed error against
  // Src over `box` enough for abstraction level p1.
  virtual bool paintIfCloser(const Raster& src, Raster& dst, Rect patch, Rect box, int p1) = 0;
};

void RunEmergence(Raster& src, Raster& dst, EmergenceShape& shape, RunContext& ctx);

}  // namespace ol
