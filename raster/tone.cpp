#include "raster/tone.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/arith.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

using ByteTable = std::array<std::uint8_t, 256>;

// c + percent * d div 100 with the platform's checked multiply.
inline int Push(int c, int d, int percent) { return c + CheckedMul(percent, d) / 100; }

inline std::uint8_t PushByte(std::int16_t c, std::int16_t sign, std::int16_t offset, std::int16_t percent) {
  const std::int16_t d = std::int16_t(sign * c + offset);
  const std::int16_t v = std::int16_t(c + std::int16_t(percent * d) / 100);
  return std::uint8_t(std::clamp<std::int16_t>(v, 0, 255));
}

// Every byte c of a row becomes clamp(c + percent * d / 100), d = sign * c +
// offset, in 16-bit lanes: the caller has checked that the products fit.
// Blocks of a fixed length, so that the compiler's cheap vector cost model
// takes the loop.
OL_ROW_KERNEL void PushRow(std::uint8_t* row, std::size_t n, std::int16_t sign, std::int16_t offset,
                           std::int16_t percent) {
  constexpr std::size_t kBlock = 32;
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock)
    for (std::size_t j = 0; j < kBlock; ++j) row[i + j] = PushByte(row[i + j], sign, offset, percent);
  for (; i < n; ++i) row[i] = PushByte(row[i], sign, offset, percent);
}

// The move of every channel by percent of its distance d = sign * c + offset.
struct LinearPush {
  int sign, offset, percent;
  bool fitsShorts() const {
    const std::int64_t reach = std::max(std::abs(std::int64_t{offset}), std::abs(std::int64_t{255} * sign + offset));
    return reach * std::abs(std::int64_t{percent}) <= 32767;
  }
  ByteTable table() const {
    ByteTable t;
    for (int c = 0; c < 256; ++c) t[c] = ClampByte(Push(c, sign * c + offset, percent));
    return t;
  }
};

template <typename RowOp>
void EveryRow(Raster& bmp, const RowOp& op) {
  const int w = bmp.width(), h = bmp.height();
  CheckColumnReach(w);
  std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(bmp.data());
  const std::size_t rowBytes = std::size_t(w) * 3;
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t(w) * h))
  for (int y = 0; y < h; ++y) op(bytes + y * rowBytes, rowBytes);
}

void PushEveryChannel(Raster& bmp, const LinearPush& push) {
  if (push.fitsShorts()) {
    EveryRow(bmp, [&](std::uint8_t* row, std::size_t n) {
      PushRow(row, n, std::int16_t(push.sign), std::int16_t(push.offset), std::int16_t(push.percent));
    });
    return;
  }
  const ByteTable table = push.table();
  EveryRow(bmp, [&](std::uint8_t* row, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) row[i] = table[row[i]];
  });
}

}  // namespace

void ChangeBrightness(Raster& bmp, int percent) {
  PushEveryChannel(bmp, percent <= 0 ? LinearPush{1, 0, percent} : LinearPush{-1, 255, percent});
}

void ContrastAroundLevel(Raster& bmp, int level, int percent) { PushEveryChannel(bmp, LinearPush{1, -level, percent}); }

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
