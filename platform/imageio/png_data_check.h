#pragma once
// Whether a PNG file's image data is whole, found by inflating it into a
// small buffer that is overwritten as it goes: a decoder runs this before it
// takes the memory of a picture that costs far more than the file, so that
// data failing late costs no more than reading it.
#include <cstdint>
#include <span>

namespace ol::imageio {

// `count` stored rows of `bytes` each, the filter byte included.
struct PngRowRun {
  std::int64_t count = 0, bytes = 0;
};

// True when the first run of IDAT chunks is whole with its CRCs, its stream
// inflates to at least the rows given (an interlaced picture's passes one
// after the other), each row starting with a known filter, and ends there
// with its check, and the chunks go on to IEND within the file. Data past
// the stream's end is let be, as the library lets it be.
bool PngImageDataIsWhole(std::span<const std::uint8_t> bytes, std::span<const PngRowRun> rows);

}  // namespace ol::imageio
