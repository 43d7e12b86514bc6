#include "effects/paint/colour_walk_wide.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

#include "effects/paint/colour_walk_paint.h"
#include "platform/random.h"
#include "raster/vector_pixels.h"

namespace ol {
namespace {

// A step's best difference, complemented, and each distance sit above the
// taken direction: one compare of the two orders the tries, one move takes
// both. A direction is its offset in the picture plus kBias.
constexpr int kShift = 21;
constexpr std::uint32_t kDirectionBits = (1u << kShift) - 1;
constexpr std::int64_t kBias = std::int64_t{1} << (kShift - 1);

// The eight neighbours in the order they are tried (column offset outer,
// row offset inner), and the 32-bit lanes of a step's vectors they lie in.
constexpr int kStepDx[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kStepDy[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kLaneOf[8] = {0, 1, 4, 5, 2, 3, 6, 7};
constexpr int kTryIn[8] = {0, 1, 4, 5, 2, 3, 6, 7};

constexpr SeedJumps<10> kJumps;
// Seeds are held with their top bit flipped, so that signed compares order
// them as the unsigned draws.
constexpr std::uint32_t kFlip = 0x80000000u;
// Random(3) is 1 from the first of these seeds on and 2 from the second.
constexpr std::uint32_t kThird = 1431655766u, kTwoThirds = 2863311531u;

constexpr std::uint32_t Inverse(std::uint32_t a) {
  std::uint32_t x = a;
  for (int i = 0; i < 5; ++i) x *= 2 - a * x;
  return x;
}
constexpr std::uint32_t kSeedMulInverse = Inverse(kSeedMul);
static_assert(kSeedMulInverse * kSeedMul == 1);

std::uint32_t DirectionOf(int dx, int dy, int w) { return std::uint32_t(std::int64_t(dy) * w + dx + kBias); }

}  // namespace

bool WalksWide(int width) { return wideColourWalk && HasAvx2() && width + 1 < kBias; }

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// The constants of a step's tries.
struct TryConstants {
  __m256i third, twoThirds;  // Random(3) is 1 above the first and 2 above the second
  __m256i three;             // distances of 3 or less are never taken
  __m256i directions;        // lane i: the direction of try kTryIn[i], under all ones
  __m256i mul, add;          // the draws' seeds eight draws on
};

// The tries of the step at `at` (centre, above and below: its pixel in the
// picture and in the rows over and under it), whose direction so far is
// `direction`. The eight distances are summed as byte differences, one
// neighbour to a 64-bit lane, and loosened by the draws; each try's reach
// and what it takes go to memory, where each compare and move of the
// tries in order reads its own. Conditional moves: which tries take is
// data, and a branch on it mispredicts often. The tries compare the best
// complemented, which keeps the constants in memory: a try takes when that
// is at most its reach complemented; a distance of 3 or less keeps its
// reach uncomplemented, below every best complemented. Returns (2047 -
// best) << kShift | the direction, `colour` the centre's colour in the low
// lane; `draws` advances eight draws. Written out: the compiler's own order of the loads
// and its reloads of the constants cost a quarter more instructions.
[[gnu::always_inline]] inline std::uint64_t Tried(const Colour* centre, const Colour* above,
                                                  const Colour* below, std::int64_t at,
                                                  std::uint64_t direction, __m256i& draws,
                                                  const TryConstants& k, __m128i& colour) {
  union Lanes {
    __m256i v;
    std::uint32_t lane[8];
  };
  alignas(32) Lanes reach;  // (distance + draw) << kShift, or all ones: never taken
  alignas(32) Lanes taken;  // distance << kShift | direction
  __m256i a, b, t, c;
  asm("vmovd (%[px],%[at],4), %[colour]\n\t"
      "vpbroadcastq %[colour], %[c]\n\t"
      // Tries 0-3 in a, 4-7 in b.
      "vmovd -4(%[above],%[at],4), %x[a]\n\t"
      "vpinsrd $2, -4(%[px],%[at],4), %x[a], %x[a]\n\t"
      "vmovd -4(%[below],%[at],4), %x[t]\n\t"
      "vpinsrd $2, (%[above],%[at],4), %x[t], %x[t]\n\t"
      "vinserti128 $1, %x[t], %[a], %[a]\n\t"
      "vmovd (%[below],%[at],4), %x[b]\n\t"
      "vpinsrd $2, 4(%[above],%[at],4), %x[b], %x[b]\n\t"
      "vmovd 4(%[px],%[at],4), %x[t]\n\t"
      "vpinsrd $2, 4(%[below],%[at],4), %x[t], %x[t]\n\t"
      "vinserti128 $1, %x[t], %[b], %[b]\n\t"
      "vpsadbw %[c], %[a], %[a]\n\t"
      "vpsadbw %[c], %[b], %[b]\n\t"
      // The distances, a 32-bit lane each: tries 0, 1, 4, 5, 2, 3, 6, 7.
      "vpackusdw %[b], %[a], %[a]\n\t"
      // Reach: (distance - the masks of Random(3) >= 1 and >= 2) << kShift.
      "vpcmpgtd %[third], %[draws], %[b]\n\t"
      "vpcmpgtd %[twoThirds], %[draws], %[t]\n\t"
      "vpcmpgtd %[three], %[a], %[c]\n\t"
      "vpsubd %[b], %[a], %[b]\n\t"
      "vpsubd %[t], %[b], %[b]\n\t"
      "vpslld $21, %[b], %[b]\n\t"
      "vpxor %[c], %[b], %[b]\n\t"
      "vmovdqa %[b], %[reach]\n\t"
      "vpslld $21, %[a], %[a]\n\t"
      "vpandn %[directions], %[a], %[a]\n\t"
      "vmovdqa %[a], %[taken]"
      : [colour] "=&x"(colour), [reach] "=m"(reach.v), [taken] "=m"(taken.v), [a] "=&x"(a), [b] "=&x"(b),
        [t] "=&x"(t), [c] "=&x"(c)
      : [px] "r"(centre), [above] "r"(above), [below] "r"(below), [at] "r"(at), [draws] "x"(draws),
        [three] "m"(k.three), [third] "m"(k.third), [twoThirds] "m"(k.twoThirds),
        [directions] "m"(k.directions));
  std::uint64_t best;
#define OL_TRY(k) "cmpl %[r" #k "], %k[best]\n\tcmovbel %[t" #k "], %k[best]\n\t"
#define OL_TRY_OPERANDS(k) [r##k] "m"(reach.lane[kLaneOf[k]]), [t##k] "m"(taken.lane[kLaneOf[k]])
  asm("leal (2047-500)<<21(%q[direction]), %k[best]\n\t"
      OL_TRY(0) OL_TRY(1) OL_TRY(2) OL_TRY(3) OL_TRY(4) OL_TRY(5) OL_TRY(6) OL_TRY(7)
      "vpmulld %[mul], %[draws], %[draws]\n\t"
      "vpaddd %[add], %[draws], %[draws]"
      : [best] "=&r"(best), [draws] "+x"(draws)
      : [direction] "r"(direction), [mul] "m"(k.mul), [add] "m"(k.add), OL_TRY_OPERANDS(0), OL_TRY_OPERANDS(1),
        OL_TRY_OPERANDS(2), OL_TRY_OPERANDS(3), OL_TRY_OPERANDS(4), OL_TRY_OPERANDS(5), OL_TRY_OPERANDS(6),
        OL_TRY_OPERANDS(7)
      : "cc");
#undef OL_TRY
#undef OL_TRY_OPERANDS
  static_assert(kShift == 21 && kLaneOf[2] == 4 && kLaneOf[4] == 2, "the shifts and lanes written out above");
  return best;
}

// Where a pass stands between two steps.
struct Cursor {
  std::int64_t at;          // the coming step's centre
  std::uint64_t best;       // the last step's (2047 - best) << kShift | its direction
  std::uint64_t direction;  // that direction
  std::int64_t to;          // the pixel it points at
  __m256i draws;            // lane i: the seed after the coming draw of try kTryIn[i], flipped
};

// The walked picture and the limits the tolerance sets, as a pass's steps
// read them.
class WideWalk {
 public:
  explicit WideWalk(const WalkedPicture& p)
      : px_(p.px),
        above_(p.px - p.w),
        below_(p.px + p.w),
        above3_(p.px - 3 * std::ptrdiff_t(p.w)),
        below3_(p.px + 3 * std::ptrdiff_t(p.w)),
        edge_(p.edge),
        w_(p.w),
        h_(p.h),
        movesFrom_(Complemented(p.tolerance)),
        paintedFrom_(Complemented(p.tolerance + 16)),
        copiedFrom_(Complemented(p.tolerance / 5 + 6)) {
    alignas(32) std::uint32_t directions[8];
    for (int lane = 0; lane < 8; ++lane)
      directions[lane] = DirectionOf(kStepDx[kTryIn[lane]], kStepDy[kTryIn[lane]], p.w);
    directions_ = _mm256_or_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(directions)),
                                  _mm256_set1_epi32(int(~kDirectionBits)));
  }

  // The position of a jump, from the step's first two draws.
  [[gnu::always_inline]] std::int64_t jump(__m256i& draws) const {
    const std::uint32_t x = std::uint32_t(_mm256_cvtsi256_si32(draws)) ^ kFlip;
    const std::uint32_t y = std::uint32_t(_mm256_extract_epi32(draws, kLaneOf[1])) ^ kFlip;
    draws = _mm256_add_epi32(_mm256_mullo_epi32(draws, _mm256_set1_epi32(int(kJumps.mul[2]))),
                             _mm256_set1_epi32(int(kJumps.add[2])));
    return std::int64_t(DrawnFrom(y, std::uint32_t(h_ - 2)) + 1) * w_ + DrawnFrom(x, std::uint32_t(w_ - 2)) +
           1;
  }

  // Where the step after the cursor's last one stands: at `to` when its
  // best is below the tolerance (a step's best is 500 or a distance above
  // 3) and `to` is off the edge; otherwise it jumps.
  [[gnu::always_inline]] std::int64_t next(Cursor& c) const {
    return c.best >= movesFrom_ && !edge_[c.to] ? c.to : jump(c.draws);
  }

  // The step at the cursor, numbered j: the tries, then the paint.
  template <bool kSaturate, bool kFetch>
  [[gnu::always_inline]] void step(Cursor& c, std::int64_t j, const TryConstants& k) const {
    if constexpr (kFetch) fetchAround(c.at);
    __m128i colour;
    c.best = Tried(px_, above_, below_, c.at, c.direction, c.draws, k, colour);
    c.direction = c.best & kDirectionBits;
    c.to = c.at + std::int64_t(c.direction) - kBias;
    if (c.best >= copiedFrom_) {
      if constexpr (kSaturate) colour = _mm_cvtsi32_si128(int(Saturated(Colour(_mm_cvtsi128_si32(colour)))));
      _mm_storeu_si32(px_ + c.to, colour);
    } else if (c.best >= paintedFrom_) {
      const Colour centre = Colour(_mm_cvtsi128_si32(colour));
      const Colour blended = Blended(px_[c.to], kSaturate ? Saturated(centre) : centre, int(j & 7) / 5);
      px_[c.at] = blended;
      px_[c.to] = blended;
    }
  }

  TryConstants constants() const {
    return {_mm256_set1_epi32(int((kThird ^ kFlip) - 1)),
            _mm256_set1_epi32(int((kTwoThirds ^ kFlip) - 1)),
            _mm256_set1_epi32(3),
            directions_,
            _mm256_set1_epi32(int(kJumps.mul[8])),
            _mm256_set1_epi32(int(kJumps.add[8]))};
  }

 private:
  // The rows three up and down, which the step after next can reach. The
  // rows two away were three away from an earlier centre along the walk.
  // Near the edges they lie outside the picture: the addresses are only
  // hints, made as numbers.
  // Written out: the compiler makes each address apart.
  [[gnu::always_inline]] void fetchAround(std::int64_t at) const {
    asm("prefetcht0 -12(%[above],%[at],4)\n\t"
        "prefetcht0 12(%[above],%[at],4)\n\t"
        "prefetcht0 -12(%[below],%[at],4)\n\t"
        "prefetcht0 12(%[below],%[at],4)"
        :
        : [above] "r"(above3_), [below] "r"(below3_), [at] "r"(at));
  }

  Colour* px_;
  const Colour *above_, *below_, *above3_, *below3_;
  const std::uint8_t* edge_;
  int w_, h_;
  // A step moves, paints or copies when its best is below a limit: when
  // its word is at least that limit's.
  static std::uint64_t Complemented(int below) { return std::uint64_t(2048 - below) << kShift; }
  std::uint64_t movesFrom_, paintedFrom_, copiedFrom_;
  __m256i directions_;
};

// Steps first..first + n - 1, none of them saturating, each after moving
// on from the one before. Out of line and with the walk in locals, so that
// the constants stay in registers (the saturating steps call out) and
// stores of pixels do not make the walk's limits read again.
template <bool kFetch>
[[gnu::noinline]] void PlainSteps(const WideWalk& walk, Cursor& cursor, std::int64_t first, std::int64_t n) {
  const WideWalk w = walk;
  const TryConstants k = w.constants();
  Cursor c = cursor;
  const std::int64_t end = first + n;
  for (std::int64_t left = n; left > 0; --left) {
    c.at = w.next(c);
    w.step<false, kFetch>(c, end - left, k);
  }
  cursor = c;
}

template <bool kFetch>
bool WalkPass(const WalkedPicture& p, WalkerState& s, std::int64_t last, std::uint32_t& seed,
              const bool& abort) {
  const WideWalk walk(p);
  const TryConstants k = walk.constants();
  Cursor c;
  alignas(32) std::uint32_t seeds[8];
  for (int lane = 0; lane < 8; ++lane) seeds[lane] = kJumps.after(seed, kTryIn[lane] + 1) ^ kFlip;
  c.draws = _mm256_load_si256(reinterpret_cast<const __m256i*>(seeds));
  c.direction = DirectionOf(s.dx, s.dy, p.w);
  const bool movesFirst =
      s.best < p.tolerance && s.best > 3 &&
      !(unsigned(s.x + s.dx - 1) > unsigned(p.w - 3) || unsigned(s.y + s.dy - 1) > unsigned(p.h - 3));
  c.at = movesFirst ? std::int64_t(s.y + s.dy) * p.w + s.x + s.dx : walk.jump(c.draws);
  bool stopped = false;
  // Each round starts at a step whose number is a multiple of the
  // saturation period.
  for (std::int64_t j = 0;;) {
    walk.step<true, kFetch>(c, j, k);
    if (abort) {
      stopped = true;
      break;
    }
    const std::int64_t end = std::min(last, j + p.saturatePeriod - 1);
    PlainSteps<kFetch>(walk, c, j + 1, end - j);
    if (end == last) break;
    c.at = walk.next(c);
    j = end + 1;
  }
  s.x = int(c.at % p.w), s.y = int(c.at / p.w), s.best = 2047 - int(c.best >> kShift);
  const std::int64_t offset = std::int64_t(c.best & kDirectionBits) - kBias;
  s.dx = s.dy = 0;
  for (int d = 0; d < 8; ++d)
    if (std::int64_t(kStepDy[d]) * p.w + kStepDx[d] == offset) s.dx = kStepDx[d], s.dy = kStepDy[d];
  seed = ((std::uint32_t(_mm256_cvtsi256_si32(c.draws)) ^ kFlip) - kJumps.add[1]) * kSeedMulInverse;
  return !stopped;
}

}  // namespace

bool WalkWide(const WalkedPicture& p, WalkerState& s, std::int64_t last, std::uint32_t& seed,
              const bool& abort) {
  return p.fetchAhead ? WalkPass<true>(p, s, last, seed, abort) : WalkPass<false>(p, s, last, seed, abort);
}

#pragma GCC pop_options

}  // namespace ol
