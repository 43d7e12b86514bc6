/*
 * Raises contrast in two passes over 10 x 10 blocks, the second shifted by 5 pixels. Along each
 * block row a running level follows the block means, and each block's channels are pushed away
 * from that level by half the given percent. Progress, event pumping and abort checks go through
 * the RunContext.
 */
#include "raster/block_contrast.h"

#include <algorithm>

#include "platform/arith.h"

namespace ol {
namespace {

constexpr int kBlock = 10;

// The block at (left, top), cut to the picture: a picture smaller than a
// block gets one block of its own pixels.
struct Block {
  int left, top, right, bottom;
};

// std::max keeps right and bottom from falling below left and top, so a clipped block is empty
// rather than negative.
Block BlockAt(const Raster& bmp, int left, int top) {
  return Block{left, top, std::max(left, std::min(left + kBlock, bmp.width())),
               std::max(top, std::min(top + kBlock, bmp.height()))};
}

int BlockMean(const Raster& bmp, Block b) {
  int sum = 0;
  for (int y = b.top; y < b.bottom; ++y) {
    const Bgr* row = bmp.scanLine(y);
    for (int x = b.left; x < b.right; ++x) sum += row[x].b + row[x].g + row[x].r;
  }
  const int count = (b.right - b.left) * (b.bottom - b.top);
  return count == 0 ? 0 : sum / (3 * count);
}

void ContrastBlock(Raster& bmp, Block b, int level, int percent) {
  for (int y = b.top; y < b.bottom; ++y) {
    Bgr* row = bmp.scanLine(y);
    for (int x = b.left; x < b.right; ++x) {
      Bgr& p = row[x];
      // With percent 20, channel 200 and level 150, this gives 200 + 20 x 50 / 100 = 210.
      p = Bgr{ClampByte(p.b + CheckedMul(percent, p.b - level) / 100),
              ClampByte(p.g + CheckedMul(percent, p.g - level) / 100),
              ClampByte(p.r + CheckedMul(percent, p.r - level) / 100)};
    }
  }
}

// One pass over the blocks whose corners lie offset + 10 k; false when aborted.
bool BlockPass(Raster& bmp, int percent, int offset, int pass, RunContext& ctx) {
  // Height 35 with offset 5 gives (35 - 10 - 5) / 10 = 2, so block tops 5, 15 and 25. A height of
  // 5 gives 0 with offset 0, one clipped block, but -1 with offset 5, so no blocks.
  const int lastRow = (bmp.height() - kBlock - offset) / kBlock;
  const int lastCol = (bmp.width() - kBlock - offset) / kBlock;
  for (int by = 0; by <= lastRow; ++by) {
    int level = 127;
    for (int bx = 0; bx <= lastCol; ++bx) {
      const Block b = BlockAt(bmp, kBlock * bx + offset, kBlock * by + offset);
      // From 127 with a block mean of 200, the level becomes 127 + 36 = 163.
      level += (BlockMean(bmp, b) - level) / 2;
      ContrastBlock(bmp, b, level, percent / 2);
      if (pass == 2 && ctx.aborted()) return false;
    }
    // A preview skips the progress report, the pump and the abort check after each block row.
    if (ctx.preview) continue;
    if (percent == 20) ctx.progress(by, lastRow, pass, 2);
    ctx.pump();
    if (ctx.aborted()) return false;
  }
  return true;
}

}  // namespace

void BlockContrast(Raster& bmp, int percent, RunContext& ctx) {
  // The second pass runs only when the first was not aborted.
  if (BlockPass(bmp, percent, 0, 1, ctx)) BlockPass(bmp, percent, 5, 2, ctx);
}

}  // namespace ol
