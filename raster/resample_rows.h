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
};

// Row weights are (1 << shift) - fy above and fy + lowerBias below.
struct RowMix {
  int shift;
  std::uint32_t round, lowerBias;
};

// Vector kernels in use; tests turn them off to check the plain loops.
inline bool vectorResampleRows = true;

// How many leading columns of a row of `width` the vector kernel fills (a
// multiple of eight, zero without the kernel); the caller mixes the rest.
int VectorColumns(const ColumnTable& cols, int width);

void MixRowsVector(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t wy0, std::uint32_t wy1,
                   const ColumnTable& cols, int columns, RowMix mix, std::uint8_t* out);

}  // namespace ol
