/*
 * Copies a texture's red channel into the byte table, pumping before each row, and stores the red
 * mean in the last cell.
 */
#include "raster/paint_texture_table.h"

namespace ol {

void FillPaintTextureTable(const Raster& texture, PaintTextureTable& table, const std::function<void()>& pump) {
  std::int64_t sum = 0;
  for (int y = 0; y < texture.height(); ++y) {
    if (pump) pump();
    const Bgr* row = texture.scanLine(y);
    for (int x = 0; x < texture.width(); ++x) {
      table.at(x, y) = row[x].r;
      sum += row[x].r;
    }
  }
  // The divisor is fixed, so a smaller texture gives a smaller mean.
  table.at(PaintTextureTable::kColumns - 1, PaintTextureTable::kRows - 1) = std::uint8_t(sum / 786432);
}

}  // namespace ol
