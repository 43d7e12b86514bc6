#pragma once
#include <array>
#include <cstdint>

#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

struct TColourVertex {
  std::int32_t X, Y;  // in the target raster's coordinates
  float R, G, B;      // 0..255
};
using TColourTriangle = std::array<TColourVertex, 3>;

// Fills the triangle with its corner colours blended across it, row by row
// from the top corner; the bottom row and each span's right end are left
// out, and the fill is clipped to Bmp. A failure inside (a colour beyond
// a byte, a value that is not finite) leaves the triangle partly drawn and
// raises "Error in triangle shading procedure".
void ShadeTriangle(Raster& bmp, const TColourTriangle& tri);

// Emergence 2: the emergence machine with Gouraud-shaded triangles whose
// corners take the Src colours there. As RandomPolygons otherwise.
void ShadedTriangles(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
