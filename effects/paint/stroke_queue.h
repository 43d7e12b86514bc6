#pragma once
// Strokes of the oriented engine held back and laid later in their order.
// On many threads each thread takes strips of columns and lays every
// stroke's part in them, so each pixel still takes the strokes in order.
#include <cstdint>
#include <vector>

#include "effects/paint/oriented_search.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace ol {

struct QueuedStroke {
  int left, top;  // where the brush's cell (0, 0) falls on Dst
  Rect area;      // the part laid, inside Dst
  std::uint8_t orientation;
  Bgr paint;
  bool strong;  // the strongest chained strokes also pull toward mark, below 240
  Bgr mark;
};

class StrokeQueue {
 public:
  void push(const QueuedStroke& stroke) { strokes_.push_back(stroke); }
  std::size_t size() const { return strokes_.size(); }
  // Lays the strokes held, oldest first, and forgets them.
  void lay(Raster& dst, const BrushSet& brushes, bool threaded);

 private:
  std::vector<QueuedStroke> strokes_;
};

}  // namespace ol
