#pragma once
// The outline of a brush mark: an elongated, optionally bent, tapered or
// splayed body around a centre, with a soft rim.
namespace ol::gen {

struct TipShape {
  double cx, cy;     // centre in the picture
  double length;     // along the stroke
  double width;      // across, at the widest
  double angle;      // radians
  double bend;       // sideways drift of the ends, pixels
  double roundness;  // 2 oval ends .. 8 squarish ends
  double taper;      // 0 even width .. 1 pointed tail
  double splay;      // 0 .. 1 bristles spreading toward the tail
  double soft;       // width of the rim, pixels
};

// Where (x, y) lies in the mark: u along it (-1 head .. 1 tail), v across
// (-1 .. 1 within the body), and how far inside it is (0 outside .. 1 past
// the rim).
struct TipPoint {
  double u, v, inside;
};
TipPoint LocateInTip(const TipShape& s, double x, double y);

}  // namespace ol::gen
