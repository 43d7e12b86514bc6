#pragma once
// How much a shape laid over part of a row changes its summed error against
// Src: the summed |src - shape| less the summed |src - dst| over n bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/canvas_fill.h"
#include "platform/raster.h"

namespace ol {

// A colour repeated byte by byte, room for 16 bytes from any of its phases.
struct ColourPattern {
  alignas(16) std::uint8_t bytes[48];
  explicit ColourPattern(Bgr c) {
    for (int i = 0; i < 48; i += 3) bytes[i] = c.b, bytes[i + 1] = c.g, bytes[i + 2] = c.r;
  }
};

// One flat colour; n a multiple of 3, from a blue byte.
std::int64_t ErrorChange(const std::uint8_t* src, const std::uint8_t* dst, const ColourPattern& colour,
                         std::size_t n);

// The shape's own bytes.
std::int64_t ErrorChange(const std::uint8_t* src, const std::uint8_t* dst, const std::uint8_t* shape,
                         std::size_t n);

// One flat colour over the pixels of the runs within `box`, Src and Dst
// at the same places.
std::int64_t ErrorChange(const Raster& src, const Raster& dst, std::span<const PixelRun> runs, Rect box,
                         const ColourPattern& colour);

// Each run's own colours, one run after another from `colours`, over the
// pixels of the runs moved by `offset` that lie within `box`. The
// kColourSlack pixels either side of the colours may be read.
constexpr int kColourSlack = 6;
std::int64_t ErrorChange(const Raster& src, const Raster& dst, std::span<const PixelRun> runs, Point offset,
                         Rect box, const Bgr* colours);

}  // namespace ol
