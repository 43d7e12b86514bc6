#pragma once
// The orientation search of the oriented brush-stroke engine: at a stroke
// start, the brush whose footprint covers the most uniform colour, and the
// mean colour under it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "effects/paint/oriented_strokes.h"
#include "platform/raster.h"

namespace ol {

constexpr int kOrientations = 10;
constexpr int kPaint = 245;  // brush values below this are paint

struct CellSpan {
  int begin, end;  // columns, end exclusive
};

// Error walks run whole 16-cell vectors past a row's last paint cell: the
// weight rows and the source planes carry this many cells of padding.
constexpr int kWalkPadding = 16;

// Tests turn the 256-bit error walk off to reach the portable one.
inline bool vectorOrientationSearch = true;

// One orientation of the brush: its values t row by row, the paint weight
// (255 - t) shl 5 (0 outside the stroke; rows of size + kWalkPadding), and
// per row the columns from its first to its last paint cell and its runs of
// paint cells.
struct BrushShape {
  std::vector<std::uint8_t> value;
  std::vector<std::uint8_t> byteValue;  // each value thrice, for a pixel's three bytes
  std::vector<std::uint16_t> weight;
  std::vector<CellSpan> extent;
  std::vector<CellSpan> runs;
  std::vector<int> firstRun;  // row j's runs are firstRun[j] .. firstRun[j + 1] - 1
  std::vector<int> runRow;    // the row of each run
  // The error walk away from the picture's edges in 16-cell steps, a row's
  // cells or two rows' of at most 8: lanes 0..7 from cell (col, row), 8..15
  // from (col2, row2), with the steps' weights 16 a step.
  struct WalkStep {
    int row, col, row2, col2;
  };
  std::vector<WalkStep> steps;
  std::vector<std::uint16_t> stepWeight;
  int rowBegin = 0, rowEnd = 0;  // the rows holding paint, end exclusive
  int paintCells = 0;
  std::uint64_t byPaintCells = 0;  // (s x this) shr 40 = s div paintCells for s <= 255 x paintCells
};

struct BrushSet {
  int size = 0;
  std::array<BrushShape, kOrientations> shape;
};

// The brushes of side `size` from their values, row by row.
BrushSet MakeBrushSet(int size, const std::array<std::vector<std::uint8_t>, kOrientations>& values);

// Searches read Src's rows in place from planes of the rows around the
// current one, and take the mean's sums from running sums along each row.
class OrientationSearch {
 public:
  // Holds the rows that searches on up to `rows` picture rows read.
  OrientationSearch(const Raster& src, const BrushSet& brushes, int rows = 1);
  // Makes the rows that searches at rows y0..y1 read ready (at most `rows`
  // of them); searches there may then run on many threads.
  void enterRows(int y0, int y1);
  // Sets best to the orientation of lowest error, the lowest of equal
  // ones, when that error is below best's.
  void search(int x, int y, TMatch& best) const;

 private:
  // The window of a search: the brush cells whose source cells the error
  // (up to i1, j1) and the mean (up to i1m, j1m) read, all bounds
  // inclusive, and for each of its rows inside the picture the plane offset
  // and the running sums of the brush's column 0.
  struct Window {
    int left, i0, j0, i1, j1, i1m, j1m;
    std::array<std::size_t, 256> rowAt;
    std::array<std::ptrdiff_t, 256> sumsAt;
  };
  int slot(int y) const { return y % ring_; }
  void loadRow(int y);
  Window window(int x, int y) const;
  void mean(const BrushShape& brush, const Window& win, std::int16_t& mr, std::int16_t& mg,
            std::int16_t& mb) const;
  std::int32_t error(const BrushShape& brush, const Window& win, std::int16_t mr, std::int16_t mg,
                     std::int16_t mb, std::int32_t bound) const;
  std::int32_t errorPortable(const BrushShape& brush, const Window& win, std::int16_t mr, std::int16_t mg,
                             std::int16_t mb, std::int32_t bound) const;

  const Raster& src_;
  const BrushSet& brushes_;
  const int w_, h_, size_, half_, ring_;
  std::vector<std::int16_t> red_, green_, blue_;  // ring_ rows of w_ + kWalkPadding, row y at slot(y)
  std::vector<std::int32_t> running_;             // ring_ rows of w_ + 1 red, green, blue, 0 sums
  std::vector<int> loaded_;                       // the row held in each slot
  const bool vector_;
};

}  // namespace ol
