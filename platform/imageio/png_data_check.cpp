/*
 * Checks that a PNG's first run of IDAT chunks is whole without keeping the inflated image. The
 * chunks are walked from just after the signature, and each IDAT's CRC is checked before its data
 * is fed to a single zlib stream. The inflated bytes are streamed through a RowWalk, which steps
 * through the expected row runs and checks each row's filter byte.
 */
#include "platform/imageio/png_data_check.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace ol::imageio {

namespace {

using Bytes = std::span<const std::uint8_t>;

// An 8-byte signature; each chunk adds 12 bytes of frame around its data: length, type and CRC.
constexpr std::size_t kSignature = 8, kChunkFrame = 12;
constexpr std::uint8_t kLastFilter = 4;

std::uint32_t BigEndian32(Bytes b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
         b[at + 3];
}

bool IsType(Bytes b, std::size_t at, const char* type) {
  return std::memcmp(b.data() + at + 4, type, 4) == 0;
}

// Follows the inflated bytes through the rows, checking each filter byte.
class RowWalk {
 public:
  explicit RowWalk(std::span<const PngRowRun> rows) : rows_(rows) { skipEmptyRuns(); }

  bool take(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
      if (run_ == rows_.size()) return true;
      // A row's first byte is its filter type, 0 to 4.
      if (atInRow_ == 0 && data[0] > kLastFilter) return false;
      // For example, with 13-byte rows, 10 bytes already in the row and 100 bytes given, 3 finish
      // the row and the other 97 go on to the next.
      const std::int64_t step = std::min<std::int64_t>(std::int64_t(size), rows_[run_].bytes - atInRow_);
      data += step, size -= std::size_t(step), atInRow_ += step;
      if (atInRow_ == rows_[run_].bytes) nextRow();
    }
    return true;
  }
  bool done() const { return run_ == rows_.size(); }

 private:
  void nextRow() {
    atInRow_ = 0;
    if (++rowInRun_ == rows_[run_].count) rowInRun_ = 0, ++run_, skipEmptyRuns();
  }
  void skipEmptyRuns() {
    while (run_ < rows_.size() && (rows_[run_].count <= 0 || rows_[run_].bytes <= 0)) ++run_;
  }

  std::span<const PngRowRun> rows_;
  std::size_t run_ = 0;
  std::int64_t rowInRun_ = 0, atInRow_ = 0;
};

class Inflation {
 public:
  Inflation() { ok_ = inflateInit(&stream_) == Z_OK; }
  ~Inflation() { inflateEnd(&stream_); }
  Inflation(const Inflation&) = delete;
  Inflation& operator=(const Inflation&) = delete;

  // False once the stream is damaged, a filter byte is unknown or the
  // stream ends before the rows do.
  bool feed(Bytes data, RowWalk& rows) {
    stream_.next_in = const_cast<Bytef*>(data.data());
    stream_.avail_in = uInt(data.size());
    while (ok_ && !ended_ && (stream_.avail_in > 0 || stream_.avail_out == 0)) {
      stream_.next_out = sink_.data();
      stream_.avail_out = uInt(sink_.size());
      const int result = inflate(&stream_, Z_NO_FLUSH);
      ok_ = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) &&
            rows.take(sink_.data(), sink_.size() - stream_.avail_out);
      ended_ = result == Z_STREAM_END;
      // Z_BUF_ERROR means no progress without more input, so the next IDAT chunk's feed resumes
      // the stream.
      if (result == Z_BUF_ERROR) break;
    }
    // A stream that ends before every row is filled fails here.
    return ok_ && (!ended_ || rows.done());
  }
  bool ended() const { return ended_; }

 private:
  z_stream stream_{};
  std::vector<Bytef> sink_ = std::vector<Bytef>(std::size_t{1} << 16);
  bool ok_ = false, ended_ = false;
};

bool WholeChunkAt(Bytes b, std::size_t at) {
  // The length and type must lie in the file, and the declared data plus its CRC must fit in what
  // remains.
  return at + 8 <= b.size() && BigEndian32(b, at) <= b.size() - at - kChunkFrame;
}

bool CrcHolds(Bytes b, std::size_t at, std::size_t length) {
  // The CRC covers the type and data, not the length.
  const uLong crc = crc32(0, b.data() + at + 4, uInt(length + 4));
  return crc == BigEndian32(b, at + 8 + length);
}

}  // namespace

bool PngImageDataIsWhole(Bytes b, std::span<const PngRowRun> rows) {
  RowWalk walk(rows);
  Inflation inflation;
  bool dataSeen = false, dataDone = false;
  for (std::size_t at = kSignature; WholeChunkAt(b, at);) {
    const std::size_t length = BigEndian32(b, at);
    if (IsType(b, at, "IDAT") && !dataDone) {
      if (!CrcHolds(b, at, length) || !inflation.feed(b.subspan(at + 8, length), walk)) return false;
      dataSeen = true;
    } else if (dataSeen && !dataDone) {
      if (!inflation.ended()) return false;
      dataDone = true;
    }
    if (IsType(b, at, "IEND")) return dataDone;
    at += kChunkFrame + length;
  }
  return false;
}

}  // namespace ol::imageio
