#pragma once
// The bilinear mix of two source rows into one destination row, eight
// destination pixels at a time where the processor has 256-bit integer
// vectors. Both resamplers share it: weights carry `Shift` fraction bits and
// a column weight is (fraction * row weight + round) >> Shift.
#include <cstdint>
#include <vector>

namespace ol {

// Where each destination column samples a source row: byte offsets of the
// near and far pixel and the fraction, laid out for vector loads.
struct ColumnTable {
  std::vector<std::int32_t> nearOffset, farOffset, fraction;
  // Columns before this one have a far pixel that is not the row's last, so
  // a four-byte read at either offset stays inside the raster.
  int wideReadable = 0;
  int sourceRowBytes = 0;
  // For the 512-bit kernel, per group of 16 columns: where its 128-byte
  // window of a source row starts, which of the window's bytes lie inside
  // the row, and each column's near and far byte within the window (at byte
  // 4j for column j).
  struct Windows {
    int columns = 0;
    std::vector<std::int32_t> start;
    std::vector<std::uint64_t> inside;            // two masks a group
    std::vector<std::uint8_t> nearByte, farByte;  // 64 a group
  } windows;
};

// Row weights are (1 << shift) - fy above and fy + lowerBias below.
struct RowMix {
  int shift;
  std::uint32_t round, lowerBias;
};

// Vector kernels in use; tests turn them off to check the plain loops and
// the 256-bit kernel.
inline bool vectorResampleRows = true;
inline bool wideResampleRows = true;

// Builds what the vector kernels need for rows of `width` and returns how
// many leading columns they fill (zero without them); the caller mixes the
// rest.
int PrepareVectorColumns(ColumnTable& cols, int width);

void MixRowsVector(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t wy0, std::uint32_t wy1,
                   const ColumnTable& cols, int columns, RowMix mix, std::uint8_t* out);

}  // namespace ol
