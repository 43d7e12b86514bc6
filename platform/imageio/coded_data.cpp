#include "platform/imageio/coded_data.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ol::imageio {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kStartOfImage = 0xD8, kStartOfScan = 0xDA, kEndOfImage = 0xD9;

bool IsRestartMarker(std::uint8_t m) { return m >= 0xD0 && m <= 0xD7; }

// Where the entropy-coded segment starting at `at` ends: at the first marker
// other than a restart (0xFF 0x00 is a stuffed data byte).
std::size_t EndOfEntropyData(Bytes b, std::size_t at) {
  while (at < b.size()) {
    const void* ff = std::memchr(b.data() + at, 0xFF, b.size() - at);
    if (!ff) return b.size();
    at = std::size_t(static_cast<const std::uint8_t*>(ff) - b.data());
    if (at + 1 >= b.size()) return b.size();
    std::uint8_t next = b[at + 1];
    if (next != 0 && next != 0xFF && !IsRestartMarker(next)) return at;
    at += next == 0xFF ? 1 : 2;
  }
  return b.size();
}

std::uint32_t BigEndian32(Bytes b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
         b[at + 3];
}

// Calls visit with the data of each IDAT chunk (as much as the file holds)
// until it returns false or the chunks end.
template <class Visit>
void ForEachImageDataChunk(Bytes b, Visit visit) {
  constexpr std::size_t kSignature = 8, kChunkFrame = 12;
  for (std::size_t at = kSignature; at + 8 <= b.size();) {
    std::size_t length = BigEndian32(b, at);
    std::size_t held = std::min(length, b.size() - at - 8);
    if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0 && !visit(b.subspan(at + 8, held))) return;
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0 || held < length) return;
    at += kChunkFrame + length;
  }
}

}  // namespace

std::size_t JpegEntropyCodedBytes(Bytes b) {
  std::size_t at = 2, total = 0;
  while (at + 1 < b.size()) {
    if (b[at] != 0xFF || b[at + 1] == 0xFF) {
      ++at;
      continue;
    }
    std::uint8_t marker = b[at + 1];
    if (marker == kEndOfImage) break;
    if (IsRestartMarker(marker) || marker == kStartOfImage || marker == 0x01 || at + 3 >= b.size()) {
      at += 2;
      continue;
    }
    at += 2 + (std::size_t(b[at + 2]) << 8 | b[at + 3]);
    if (marker != kStartOfScan || at >= b.size()) continue;
    std::size_t end = EndOfEntropyData(b, at);
    total += end - at;
    at = end;
  }
  return total;
}

std::size_t PngImageDataBytes(Bytes b) {
  std::size_t total = 0;
  ForEachImageDataChunk(b, [&](Bytes data) {
    total += data.size();
    return true;
  });
  return total;
}

std::int64_t PngInflatedBytes(Bytes b, std::int64_t enough) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return 0;
  std::vector<Bytef> sink(std::size_t{1} << 16);
  std::int64_t out = 0;
  ForEachImageDataChunk(b, [&](Bytes data) {
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    int result = Z_OK;
    do {
      stream.next_out = sink.data();
      stream.avail_out = uInt(sink.size());
      result = inflate(&stream, Z_NO_FLUSH);
      out += std::int64_t(sink.size() - stream.avail_out);
    } while (result == Z_OK && out < enough && (stream.avail_in > 0 || stream.avail_out == 0));
    return result == Z_OK && out < enough;
  });
  inflateEnd(&stream);
  return std::min(out, enough);
}

std::optional<std::size_t> GifFrameDataBytes(Bytes b, std::size_t at) {
  std::size_t total = 0;
  while (at < b.size()) {
    std::size_t block = b[at];
    if (block == 0) return total;
    total += block;
    at += 1 + block;
  }
  return std::nullopt;
}

std::int64_t MostLzwPixels(std::size_t dataBytes) {
  constexpr std::int64_t kTableCodes = 4096, kWidestCode = 12;
  const std::int64_t codes = std::int64_t(dataBytes) * 8 / 2 + 1;
  const std::int64_t filling = std::min(codes, kTableCodes);
  const std::int64_t full = std::int64_t(dataBytes) * 8 / kWidestCode + 1;
  return filling * (filling + 1) / 2 + full * kTableCodes;
}

std::int64_t LeastDeflateBytes(std::int64_t rawBytes) { return rawBytes / 1032; }

}  // namespace ol::imageio
