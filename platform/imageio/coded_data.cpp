/*
 * Measures how much coded picture data a JPEG, PNG or GIF file holds by walking only its framing,
 * and bounds what that much data can decode to. JPEG scans are found by stepping over marker
 * segments by their length fields, then searching for the marker that ends each scan's
 * entropy-coded bytes. PNG chunks are stepped through by their big-endian lengths, and GIF
 * sub-blocks by their length bytes. Two private walkers call a visitor, so counting bytes and
 * collecting scan component ids share one walk. Every walk stops quietly at the end of the file
 * instead of failing, and leaves the verdict to the caller.
 */
#include "platform/imageio/coded_data.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ol::imageio {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Second bytes of JPEG markers, which always follow a 0xFF byte.
constexpr std::uint8_t kStartOfImage = 0xD8, kStartOfScan = 0xDA, kEndOfImage = 0xD9;

// Restart markers RST0..RST7 occur inside entropy-coded data, so they do not end a scan.
bool IsRestartMarker(std::uint8_t m) { return m >= 0xD0 && m <= 0xD7; }

// Where the entropy-coded segment starting at `at` ends: at the first marker
// other than a restart (0xFF 0x00 is a stuffed data byte).
std::size_t EndOfEntropyData(Bytes b, std::size_t at) {
  // memchr jumps straight to the next 0xFF; data with no further 0xFF runs to the end of the file.
  while (at < b.size()) {
    const void* ff = std::memchr(b.data() + at, 0xFF, b.size() - at);
    if (!ff) return b.size();
    at = std::size_t(static_cast<const std::uint8_t*>(ff) - b.data());
    if (at + 1 >= b.size()) return b.size();
    std::uint8_t next = b[at + 1];
    // A 0x00 after 0xFF is a stuffed data byte and 0xFF is fill; anything else but a restart is a
    // real marker, and its 0xFF position is returned.
    if (next != 0 && next != 0xFF && !IsRestartMarker(next)) return at;
    // After 0xFF 0xFF only one byte is skipped, so the second 0xFF is tested as a marker start: FF
    // FF DA ends the data at the second FF.
    at += next == 0xFF ? 1 : 2;
  }
  return b.size();
}

// Calls visit with where each scan's header starts and how many
// entropy-coded bytes follow it, up to the end marker.
template <class Visit>
void ForEachScan(Bytes b, Visit visit) {
  // Starts past the two-byte start-of-image marker.
  std::size_t at = 2;
  while (at + 1 < b.size()) {
    // Bytes that are not a marker start, and fill bytes, are passed one at a time.
    if (b[at] != 0xFF || b[at + 1] == 0xFF) {
      ++at;
      continue;
    }
    std::uint8_t marker = b[at + 1];
    if (marker == kEndOfImage) break;
    // These markers carry no length field; the same two-byte step applies when the length bytes
    // lie past the end of the file.
    if (IsRestartMarker(marker) || marker == kStartOfImage || marker == 0x01 || at + 3 >= b.size()) {
      at += 2;
      continue;
    }
    const std::size_t header = at;
    // The length counts its own two bytes, so FF DA 00 0C at position p puts the next segment at p
    // + 14.
    at += 2 + (std::size_t(b[at + 2]) << 8 | b[at + 3]);
    // Segments other than a scan are skipped whole; a scan whose header runs past the end is never
    // visited.
    if (marker != kStartOfScan || at >= b.size()) continue;
    std::size_t end = EndOfEntropyData(b, at);
    visit(header, end - at);
    // The walk resumes at the marker that ended the scan's data.
    at = end;
  }
}

// PNG stores chunk lengths most significant byte first.
std::uint32_t BigEndian32(Bytes b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
         b[at + 3];
}

// Calls visit with the data of each IDAT chunk (as much as the file holds)
// until it returns false or the chunks end.
template <class Visit>
void ForEachImageDataChunk(Bytes b, Visit visit) {
  constexpr std::size_t kSignature = 8, kChunkFrame = 12;
  // Each chunk is 4 bytes of length, 4 of type, its data and a 4-byte CRC; 8 bytes must remain to
  // read length and type.
  for (std::size_t at = kSignature; at + 8 <= b.size();) {
    std::size_t length = BigEndian32(b, at);
    // A chunk cut off by the end of the file counts only the bytes present.
    std::size_t held = std::min(length, b.size() - at - 8);
    if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0 && !visit(b.subspan(at + 8, held))) return;
    // The walk ends after IEND or a cut-off chunk; a length that jumps past the end ends the loop
    // through its condition.
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0 || held < length) return;
    at += kChunkFrame + length;
  }
}

}  // namespace

std::size_t JpegEntropyCodedBytes(Bytes b) {
  std::size_t total = 0;
  ForEachScan(b, [&](std::size_t, std::size_t dataBytes) { total += dataBytes; });
  return total;
}

std::vector<std::vector<std::uint8_t>> JpegScanComponents(Bytes b) {
  std::vector<std::vector<std::uint8_t>> scans;
  ForEachScan(b, [&](std::size_t header, std::size_t) {
    std::vector<std::uint8_t>& ids = scans.emplace_back();
    // A scan header is FF DA, two length bytes, the component count at +4, then two bytes per
    // component starting at +5 with the id first; a count or ids past the file's end are left out.
    const std::size_t count = header + 4 < b.size() ? b[header + 4] : 0;
    for (std::size_t i = 0; i < count && header + 5 + 2 * i < b.size(); ++i)
      ids.push_back(b[header + 5 + 2 * i]);
  });
  return scans;
}

std::size_t PngImageDataBytes(Bytes b) {
  std::size_t total = 0;
  ForEachImageDataChunk(b, [&](Bytes data) {
    total += data.size();
    return true;
  });
  return total;
}

// Each sub-block is a length byte followed by that many data bytes, and a zero length ends the
// frame: blocks of 255, 255 and 10 then 0 give 520.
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

// Every code takes at least 2 bits, so bytes * 8 / 2 + 1 codes is an upper bound; while the table
// fills, the sum 1 + 2 + ... + filling bounds their pixels, and codes at 12 bits may each give up
// to 4096 more. For 10 bytes: codes 41, 41 * 42 / 2 = 861, full = 80 / 12 + 1 = 7, so 861 + 7 *
// 4096 = 29533.
std::int64_t MostLzwPixels(std::size_t dataBytes) {
  constexpr std::int64_t kTableCodes = 4096, kWidestCode = 12;
  const std::int64_t codes = std::int64_t(dataBytes) * 8 / 2 + 1;
  const std::int64_t filling = std::min(codes, kTableCodes);
  const std::int64_t full = std::int64_t(dataBytes) * 8 / kWidestCode + 1;
  return filling * (filling + 1) / 2 + full * kTableCodes;
}

// 258 bytes per 2 bits is 1032 bytes per coded byte: 1,032,000 raw bytes need at least 1000.
std::int64_t LeastDeflateBytes(std::int64_t rawBytes) { return rawBytes / 1032; }

}  // namespace ol::imageio
