#include "raster/tone.h"

#include <array>

#include "platform/arith.h"

namespace ol {
namespace {

using ByteTable = std::array<std::uint8_t, 256>;

// c + percent * d div 100 with the platform's checked multiply.
inline int Push(int c, int d, int percent) { return c + CheckedMul(percent, d) / 100; }

void ApplyToEveryChannel(Raster& bmp, const ByteTable& table) {
  const int w = bmp.width(), h = bmp.height();
  CheckColumnReach(w);
  std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(bmp.data());
  const std::size_t rowBytes = std::size_t(w) * 3;
#pragma omp parallel for schedule(static)
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = bytes + y * rowBytes;
    for (std::size_t i = 0; i < rowBytes; ++i) row[i] = table[row[i]];
  }
}

}  // namespace

void ChangeBrightness(Raster& bmp, int percent) {
  ByteTable table;
  for (int c = 0; c < 256; ++c) table[c] = ClampByte(percent <= 0 ? Push(c, c, percent) : Push(c, 255 - c, percent));
  ApplyToEveryChannel(bmp, table);
}

void ContrastAroundLevel(Raster& bmp, int level, int percent) {
  ByteTable table;
  for (int c = 0; c < 256; ++c) table[c] = ClampByte(Push(c, c - level, percent));
  ApplyToEveryChannel(bmp, table);
}

void ChangeSaturation(Raster& bmp, int percent, RunContext& ctx) {
  CheckColumnReach(bmp.width());
  for (int y = 0; y < bmp.height(); ++y) {
    Bgr* row = bmp.scanLine(y);
    for (int x = 0; x < bmp.width(); ++x) {
      Bgr& p = row[x];
      const int grey = (p.r + p.g + p.b) / 3;
      p = Bgr{ClampByte(Push(p.b, p.b - grey, percent)), ClampByte(Push(p.g, p.g - grey, percent)),
              ClampByte(Push(p.r, p.r - grey, percent))};
    }
    if (!ctx.preview) ctx.pump();
    if (ctx.aborted()) return;
  }
}

}  // namespace ol
