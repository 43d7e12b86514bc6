/*
 * Turns the picture into black-and-white ink in two calls. PenInkThreshold compares each pixel
 * with a limit from its 9 x 9 neighbourhood in a padded softened copy. It then blackens pixels
 * where the 5 x 5 detail kernel of another softened copy falls below a limit. SmoothInkLines
 * repeatedly votes each red value black or white from a weighted 7 x 7 neighbourhood until few
 * change, then greys the result.
 */
#include "effects/sketch/pen_ink_sketch2.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "effects/sketch/detail_kernel.h"
#include "effects/sketch/row_bands.h"
#include "platform/canvas.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"

namespace ol {

namespace {

constexpr int kBlock = 9, kPad = 18;  // the threshold window and its padding
constexpr int kVote = 3;              // the voting window's reach

bool Threaded(const Raster& r) { return WorthThreads(std::int64_t{r.width()} * r.height()); }

// The picture at (9, 9), its first 9 columns and rows repeated on the left
// and top, white on the right and bottom; softened.
Raster PaddedCopy(const Raster& bmp) {
  const int w = bmp.width(), h = bmp.height();
  if (w + kPad > kRowPixels) raiseRange();
  Raster p(w + kPad, h + kPad);
  const Rect whole{0, 0, w, h};
  // Later copies overwrite earlier ones, so the (9, 9) copy keeps the whole picture and the others
  // leave only their first 9 columns or rows beside it.
  for (auto [dx, dy] : {std::array{0, 0}, {9, 0}, {0, 9}, {9, 9}})
    CopyRect(p, Rect{dx, dy, dx + w, dy + h}, bmp, whole);
  Soften(p);
  return p;
}

struct Threshold {
  std::array<std::int64_t, 3> offset;  // average colour + 192 - p2, blue first
};

// Row y: white where the centre's channel sum beats the thresholds made from
// four times the mean of the 80 neighbours.
void ThresholdRow(const Raster& p, int y, const Threshold& t, std::vector<std::array<int, 3>>& cols, Bgr* out) {
  const int pw = p.width(), w = pw - kPad;
  cols.assign(pw, {0, 0, 0});
  for (int j = 0; j < kBlock; ++j) {
    // Padded rows y+5..y+13 centre on row y+9, which is picture row y.
    const Bgr* row = p.scanLine(y + 5 + j);
    for (int x = 0; x < pw; ++x) cols[x][0] += row[x].b, cols[x][1] += row[x].g, cols[x][2] += row[x].r;
  }
  const Bgr* centres = p.scanLine(y + 9);
  std::array<int, 3> box{0, 0, 0};
  // The box starts at padded columns 5..13 around centre column 9. Each step adds column x+14 and
  // drops x+5.
  for (int x = 5; x < 5 + kBlock; ++x)
    for (int c = 0; c < 3; ++c) box[c] += cols[x][c];
  for (int x = 0; x < w; ++x) {
    const Bgr centre = centres[x + 9];
    const int value[3] = {centre.b, centre.g, centre.r};
    std::int64_t limit = 0;
    // (box - value) / 20 is four times the mean of the 80 neighbours. Example: neighbours all 100
    // and offset 100 give 83 per channel and a limit of 249, so a centre of 100 per channel (sum
    // 300) turns white.
    for (int c = 0; c < 3; ++c) limit += ((box[c] - value[c]) / 20 + t.offset[c]) / 6;
    out[x] = centre.b + centre.g + centre.r > limit ? kWhite : kBlack;
    if (x + 1 < w)
      for (int c = 0; c < 3; ++c) box[c] += cols[x + 14][c] - cols[x + 5][c];
  }
}

void DetailPass(const Raster& a, Raster& bmp, int limit) {
  const int w = a.width(), h = a.height();
  std::vector<int> sums, response(w);
#pragma omp parallel for schedule(static) firstprivate(sums, response) if (Threaded(a))
  for (int y = 2; y <= h - 3; ++y) {
    DetailKernelRow(a, y, sums, response.data());
    Bgr* out = bmp.scanLine(y);
    for (int x = 2; x <= w - 3; ++x)
      if (limit > response[x]) out[x] = kBlack;
  }
}

// The red channel with a white margin of 3.
class VotePlane {
 public:
  // Every byte starts at 255 and load writes only the interior, so the margin stays white through
  // all rounds.
  VotePlane(int w, int h) : stride_(w + 2 * kVote), red_(std::size_t(stride_) * (h + 2 * kVote), 255) {}
  void load(const Raster& bmp) {
    for (int y = 0; y < bmp.height(); ++y) {
      const Bgr* row = bmp.scanLine(y);
      std::uint8_t* out = at(0, y);
      for (int x = 0; x < bmp.width(); ++x) out[x] = row[x].r;
    }
  }
  // Picture coordinates; the margin lies at -3..-1 and w..w+2.
  const std::uint8_t* at(int x, int y) const { return red_.data() + std::size_t(y + kVote) * stride_ + x + kVote; }
  std::uint8_t* at(int x, int y) { return red_.data() + std::size_t(y + kVote) * stride_ + x + kVote; }

 private:
  int stride_;
  std::vector<std::uint8_t> red_;
};

// Weights 7 - |dx| - |dy| over 7 x 7: per column a plain and a |dy|-weighted
// sum, then 7 - |dx| and 1 across them.
int VoteRow(const VotePlane& q, int y, int w, int hi, int lo, std::vector<std::array<int, 2>>& cols, Bgr* out) {
  cols.resize(w + 2 * kVote);
  for (int x = -kVote; x < w + kVote; ++x) {
    int plain = 0, weighted = 0;
    for (int dy = -kVote; dy <= kVote; ++dy) {
      const int v = *q.at(x, y + dy);
      plain += v, weighted += (dy < 0 ? -dy : dy) * v;
    }
    cols[x + kVote] = {plain, weighted};
  }
  int changes = 0;
  for (int x = 0; x < w; ++x) {
    int s = 0;
    for (int dx = -kVote; dx <= kVote; ++dx) {
      const auto& c = cols[x + kVote + dx];
      // The weights 7 - |dx| - |dy| run from 1 to 7 and total 175, so s is 175 times the weighted
      // mean of red.
      s += (7 - (dx < 0 ? -dx : dx)) * c[0] - c[1];
    }
    std::uint8_t& red = out[x].r;
    // Votes read the plane loaded before the round, so one row's changes do not sway another's
    // vote in the same round.
    if (s <= hi && red == 255) {
      red = 0, ++changes;
    } else if (s >= lo && red == 0) {
      red = 255, ++changes;
    }
  }
  return changes;
}

}  // namespace

void PenInkThreshold(Raster& bmp, RunContext& ctx) {
  const int w = bmp.width(), h = bmp.height();
  ConstRowTable rows(bmp);
  if (!ctx.preview) ctx.progress(0, h - 1, 1, 2);
  Raster a = bmp;
  Soften(a);
  const Raster p = PaddedCopy(bmp);
  const int lighten = 192 - ctx.settings.param(1);
  const Threshold t{{ctx.average.AverageBlue + lighten, ctx.average.AverageGreen + lighten,
                     ctx.average.AverageRed + lighten}};
  const bool finished = RunRowBands(
      bmp, 0, h - 1, Threaded(bmp),
      [&](int y) {
        thread_local std::vector<std::array<int, 3>> scratch;
        ThresholdRow(p, y, t, scratch, bmp.scanLine(y));
      },
      [&](int y) {
        const int r = y + 5;
        if (r % 50 == 0 && ctx.flags.Processing) ctx.pump();
        if (r % 25 == 0 && !ctx.preview) ctx.progress(r, h - 1, 1, 2);
        return !ctx.aborted();
      });
  if (!finished || w < 5 || h < 5) return;
  // Example: param(0) 15 gives limit 0, so only negative responses blacken.
  DetailPass(a, bmp, (ctx.settings.param(0) - 15) * 5);
}

void SmoothInkLines(Raster& bmp, RunContext& ctx) {
  const int strength = ctx.settings.param(2);
  // Strength 0 changes nothing; the call reports completion and returns.
  if (strength == 0 || ctx.aborted()) return ctx.progress(101, 100, 2, 2);
  const int w = bmp.width(), h = bmp.height();
  if (h + 2 * kVote > kTableRows || w + 2 * kVote > kRowPixels) raiseRange();
  VotePlane q(w, h);
  if (!ctx.preview) ctx.progress(0, h * 10, 2, 2);
  // Example: strength 50 turns white pixels black when the weighted mean is at most 50, and black
  // pixels white when it is at least 205.
  const int hi = strength * 175, lo = (255 - strength) * 175;
  // One count per row, so rows handled in parallel write their own entries.
  std::vector<int> changes(std::max(h, 0));
  // At most 11 rounds. Each starts from the last one's result, and the loop stops early once fewer
  // than 20 pixels changed.
  for (int n = 0; n <= 10; ++n) {
    q.load(bmp);
    const bool finished = RunRowBands(
        bmp, 0, h - 1, Threaded(bmp),
        [&](int y) {
          thread_local std::vector<std::array<int, 2>> cols;
          changes[y] = VoteRow(q, y, w, hi, lo, cols, bmp.scanLine(y));
        },
        [&](int y) {
          if (y % 50 == 0 && ctx.flags.Processing) {
            ctx.progress(h * n + y, h * 10, 2, 2);
            ctx.pump();
          }
          return !ctx.aborted();
        });
    if (!finished) return ctx.progress(101, 100, 2, 2);
    if (std::accumulate(changes.begin(), changes.end(), 0) < 20) break;
  }
  for (int y = 0; y < h; ++y) {
    Bgr* row = bmp.scanLine(y);
    // Copies red into green and blue, so the result is grey.
    for (int x = 0; x < w; ++x) row[x].g = row[x].b = row[x].r;
  }
  ctx.progress(101, 100, 2, 2);
}

}  // namespace ol
