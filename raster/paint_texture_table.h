#pragma once
// A paint texture as bytes: the red channel of a 1024 x 768 texture at
// [x, y], and its mean in the last cell [1024, 768]. All zero until filled.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/raster.h"

namespace ol {

class PaintTextureTable {
 public:
  static constexpr int kColumns = 1025, kRows = 769;

  PaintTextureTable() : cells_(std::size_t(kColumns) * kRows, 0) {}
  // An index outside 0..1024 x 0..768 raises the range error.
  std::uint8_t& at(int x, int y) { return cells_[index(x, y)]; }
  std::uint8_t at(int x, int y) const { return cells_[index(x, y)]; }
  std::uint8_t mean() const { return at(kColumns - 1, kRows - 1); }

 private:
  static std::size_t index(int x, int y) {
    if (static_cast<unsigned>(x) >= unsigned(kColumns) || static_cast<unsigned>(y) >= unsigned(kRows))
      raiseRange();
    return std::size_t(x) * kRows + std::size_t(y);
  }
  std::vector<std::uint8_t> cells_;
};

// Copies the texture's red channel into the table and stores the red sum
// div 1024 x 768 as its mean; `pump` runs before every row.
void FillPaintTextureTable(const Raster& texture, PaintTextureTable& table, const std::function<void()>& pump);

}  // namespace ol
