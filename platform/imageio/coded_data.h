#pragma once
// How many bytes of coded picture data a file holds, counted from its
// structure alone, without decoding. A decoder compares this with the least
// its declared size needs, so that a file too short for its picture is
// refused before the pixel memory is taken.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ol::imageio {

// The entropy-coded bytes of every scan of a JPEG file, up to its end marker.
std::size_t JpegEntropyCodedBytes(std::span<const std::uint8_t> bytes);
// The component ids of each scan of a JPEG file, up to its end marker.
std::vector<std::vector<std::uint8_t>> JpegScanComponents(std::span<const std::uint8_t> bytes);

// The bytes of the IDAT chunks of a PNG file that the file holds (a chunk
// cut short counts with what is there).
std::size_t PngImageDataBytes(std::span<const std::uint8_t> bytes);
// The LZW bytes of the GIF frame whose data sub-blocks start at `at`;
// nullopt when the file ends before the frame's terminating block.
std::optional<std::size_t> GifFrameDataBytes(std::span<const std::uint8_t> bytes, std::size_t at);

// The most pixels an LZW stream of that many bytes can hold: the n-th code
// after a clear stands for at most n + 1 pixels, and codes of the full
// table take 12 bits.
std::int64_t MostLzwPixels(std::size_t dataBytes);

// The least bytes a zlib stream needs to hold that many bytes: deflate
// codes 258 repeated bytes in no fewer than 2 bits.
std::int64_t LeastDeflateBytes(std::int64_t rawBytes);

}  // namespace ol::imageio
