/*
 * Tests ring sides 16 positions at a time. Block16 turns a block of source bytes into a mask of
 * the positions near the seed, and Runs carries the current run across blocks. One entry point
 * finds the longest run and the other lists the near positions. Only words that hold unpainted
 * positions are visited.
 */
#include "effects/paint/ring_side.h"

#include <algorithm>
#include <array>

#include "effects/paint/byte_lanes.h"

namespace ol {

namespace {

// Distances reach 765 at most; a larger tolerance accepts as 766 does.
constexpr int kAcceptAll = 766;

__m128i AbsDiff(__m128i a, __m128i b) { return _mm_sub_epi8(_mm_max_epu8(a, b), _mm_min_epu8(a, b)); }

// Positions i..i+15: bit j of `unpainted` and of the returned mask.
class Block16 {
 public:
  Block16(Bgr seed, int tolerance)
      : b_(_mm_set1_epi8(char(seed.b))),
        g_(_mm_set1_epi8(char(seed.g))),
        r_(_mm_set1_epi8(char(seed.r))),
        t_(_mm_set1_epi16(short(std::clamp(tolerance, 0, kAcceptAll)))) {}

  // i is a multiple of 16.
  unsigned close(const RingSide& s, int i) const {
    const __m128i zero = _mm_setzero_si128();
    const std::uint8_t* block = RingBlockOf(s.blocks, i);
    const __m128i db = AbsDiff(Load(block), b_), dg = AbsDiff(Load(block + 16), g_),
                  dr = AbsDiff(Load(block + 32), r_);
    // The bytes are widened to 16 bits before adding, since three differences reach 765; lo holds
    // positions 0 to 7 and hi 8 to 15.
    const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(db, zero), _mm_unpacklo_epi8(dg, zero)),
                                     _mm_unpacklo_epi8(dr, zero));
    const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(db, zero), _mm_unpackhi_epi8(dg, zero)),
                                     _mm_unpackhi_epi8(dr, zero));
    // Saturating packing turns each 0xFFFF or 0 lane into one byte, and the byte mask gives bit j
    // for position i + j.
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmplt_epi16(lo, t_), _mm_cmplt_epi16(hi, t_))));
  }

 private:
  __m128i b_, g_, r_, t_;
};

constexpr std::array<std::uint8_t, 256> kBitCounts = [] {
  std::array<std::uint8_t, 256> t{};
  // t[i] is i's low bit plus the count of i shr 1: t[6] = 0 + t[3] = 1 + t[1] = 2.
  for (int i = 1; i < 256; ++i) t[i] = std::uint8_t((i & 1) + t[i >> 1]);
  return t;
}();

int Popcount16(unsigned bits) { return kBitCounts[bits & 0xFF] + kBitCounts[bits >> 8]; }

// The run counter over 16 positions' masks of accepted and of rejected
// positions (both unpainted, disjoint), lowest bit first, a stretch of
// accepted positions between two rejected ones at a time.
struct Runs {
  int run = 0, longest = 0;
  // Example: accepted 1011 and rejected 0100 with run 0 give 2 for bits 0 and 1. Bit 2 is then
  // rejected below bit 3, so the run resets and takes 1, which leaves longest 2 and run 1 for the
  // next block.
  void add(unsigned acceptedBits, unsigned rejectedBits) {
    while (acceptedBits) {
      const unsigned before = (acceptedBits & -acceptedBits) - 1;
      if (rejectedBits & before) run = 0;
      rejectedBits &= ~before;
      // Up to, not including, the next rejected position.
      const unsigned upTo = rejectedBits ? (rejectedBits & -rejectedBits) - 1 : 0xFFFFu;
      run += Popcount16(acceptedBits & upTo);
      longest = std::max(longest, run);
      acceptedBits &= ~upTo;
    }
    // A rejected position after the last accepted one ends the run that the next block would
    // extend.
    if (rejectedBits) run = 0;
  }
};

int ListBits(unsigned bits, int base, int* out) {
  int count = 0;
  for (; bits; bits &= bits - 1) out[count++] = base + __builtin_ctz(bits);
  return count;
}

}  // namespace

int RingSideRun(const RingSide& side, Bgr seed, int tolerance, int enough, int& reached) {
  const Block16 block(seed, tolerance);
  Runs runs;
  side.unpainted.forEachWord(side.line, side.first, side.last, [&](int base, std::uint64_t bits) {
    for (int i = base; bits; i += 16, bits >>= 16) {
      const unsigned unpainted = unsigned(bits) & 0xFFFF;
      // A block with no unpainted position ends no run, since painted positions end none.
      if (!unpainted) continue;
      const unsigned close = block.close(side, i) & unpainted;
      runs.add(close, unpainted & ~close);
      if (runs.longest < enough) continue;
      reached = i;
      return false;
    }
    return true;
  });
  return runs.longest;
}

int ListRingSide(const RingSide& side, Bgr seed, int tolerance, int* accepted) {
  const Block16 block(seed, tolerance);
  int count = 0;
  side.unpainted.forEachWord(side.line, side.first, side.last, [&](int base, std::uint64_t bits) {
    for (int i = base; bits; i += 16, bits >>= 16)
      if (const unsigned unpainted = unsigned(bits) & 0xFFFF)
        count += ListBits(block.close(side, i) & unpainted, i - side.first, accepted + count);
    return true;
  });
  return count;
}

}  // namespace ol
