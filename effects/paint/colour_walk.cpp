#include "effects/paint/colour_walk.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "effects/paint/colour_walk_paint.h"
#include "raster/row_loops.h"
#include "raster/vector_pixels.h"

namespace ol {
namespace {

// Seeds up to eight draws ahead, so that the draws of a step do not wait on
// each other.
constexpr SeedJumps<8> kAhead;

// The eight neighbours in the order they are tried (column offset outer,
// row offset inner), then no step: a walker's direction before its first
// take.
constexpr int kStill = 8;
constexpr int kStepDx[9] = {-1, -1, -1, 0, 0, 1, 1, 1, 0};
constexpr int kStepDy[9] = {-1, 0, 1, -1, 1, -1, 0, 1, 0};

// A direction as its offset in the picture times 16 plus its index above,
// so that a try takes it in one move.
inline std::ptrdiff_t Packed(std::ptrdiff_t offset, int k) { return offset * 16 + k; }

// Try k of a step whose draws start after `seed`, of the neighbour at
// distance e and packed offset o. Its draw r of Random(3) is the high half
// of 3 x the draw's seed, made here from immediates, which takes fewer
// instructions than vectors of seeds. The try takes the neighbour,
// best := e and taken := o, when e > 3 and best - r >= e, that is when
// best reaches e + r. The draws and reaches do not wait on each other,
// only the takes do. Conditional moves: which tries take is data, and a
// branch on it mispredicts often.
template <int k>
[[gnu::always_inline]] inline void Try(int& best, std::ptrdiff_t& taken, std::uint32_t seed, int e,
                                       std::ptrdiff_t o) {
#if defined(__x86_64__)
  std::uint64_t r;
  int reach;
  asm("imull %[mul], %[seed], %k[r]\n\t"
      "addl %[add], %k[r]\n\t"
      "leaq (%[r],%[r],2), %[r]\n\t"
      "shrq $32, %[r]\n\t"
      "leal (%[e],%k[r]), %[reach]\n\t"
      "cmpl $3, %[e]\n\t"
      "cmovlel %[never], %[reach]\n\t"
      "cmpl %[reach], %[best]\n\t"
      "cmovgel %[e], %[best]\n\t"
      "cmovgeq %[o], %[taken]"
      : [best] "+&r"(best), [taken] "+&r"(taken), [reach] "=&r"(reach), [r] "=&r"(r)
      : [seed] "r"(seed), [mul] "i"(int(kAhead.mul[k + 1])), [add] "i"(int(kAhead.add[k + 1])), [e] "r"(e),
        [o] "rm"(o), [never] "r"(1 << 20)
      : "cc");
#else
  const int r = DrawnFrom(kAhead.after(seed, k + 1), 3u);
  const bool take = e > 3 && best - r >= e;
  best = take ? e : best, taken = take ? o : taken;
#endif
}

template <std::size_t... k>
[[gnu::always_inline]] inline void TryAll(int& best, std::ptrdiff_t& taken, std::uint32_t seed, const int* e,
                                          const std::ptrdiff_t* o, std::index_sequence<k...>) {
  (Try<int(k)>(best, taken, seed, e[k], o[k]), ...);
}

__attribute__((target("avx2"))) inline __m128i ShuffledQuad(const Colour* in, __m128i order) {
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), order);
}

// Colours four at a time as pixels, sixteen to a round of three 16-byte
// stores while four quads remain.
__attribute__((target("avx2"))) void StoreQuads(const Colour* in, Bgr* out, std::int64_t quads) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  auto* bytes = reinterpret_cast<std::uint8_t*>(out);
  std::int64_t q = 0;
  for (; q + 4 <= quads; q += 4, in += 16, bytes += 48) {
    // 12 bytes each, then zeros.
    const __m128i a = ShuffledQuad(in, order), b = ShuffledQuad(in + 4, order),
                  c = ShuffledQuad(in + 8, order), d = ShuffledQuad(in + 12, order);
    auto* o = reinterpret_cast<__m128i*>(bytes);
    _mm_storeu_si128(o, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(o + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  for (; q < quads; ++q, in += 4, bytes += 12) {
    const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), order);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), v);
    _mm_storeu_si32(bytes + 8, _mm_srli_si128(v, 8));
  }
}

// Past the size of a core's own cache the rows that the walk reaches next
// are fetched ahead; within it fetching costs more than it saves.
bool FetchesAhead(int w, int h) {
  return std::size_t(w) * std::size_t(h) * sizeof(Colour) > (std::size_t{1} << 19);
}

// Two pixels in the low halves of a vector's two 64-bit lanes.
inline __m128i PixelPair(const Colour* a, const Colour* b) {
  return _mm_unpacklo_epi64(_mm_loadu_si32(a), _mm_loadu_si32(b));
}

}  // namespace

// The walker's state in locals for the length of a pass. Each pixel is
// read and written whole, so a read right after a write takes the written
// value from the store without waiting for it to reach the cache.
struct ColourWalker::Walk {
  Colour* px;
  int w, h, tolerance;
  int x, y, best;
  std::uint32_t seed;
  Colour* centre;
  std::ptrdiff_t taken;  // the direction, packed
  // The eight neighbours in the order they are tried, as offsets in the
  // picture, and packed with their index.
  std::ptrdiff_t offsets[8], packed[8];

  Walk(Colour* picture, int width, int height, int tol, int x0, int y0, int dx0, int dy0, int best0,
       std::uint32_t seed0)
      : px(picture),
        w(width),
        h(height),
        tolerance(tol),
        x(x0),
        y(y0),
        best(best0),
        seed(seed0),
        centre(at(x0, y0)) {
    for (int k = 0; k < 8; ++k)
      offsets[k] = std::ptrdiff_t(kStepDy[k]) * w + kStepDx[k], packed[k] = Packed(offsets[k], k);
    int k = 0;
    while (k < kStill && (kStepDx[k] != dx0 || kStepDy[k] != dy0)) ++k;
    taken = Packed(std::ptrdiff_t(dy0) * width + dx0, k);
  }

  std::ptrdiff_t offset() const { return taken >> 4; }
  int dx() const { return kStepDx[taken & 15]; }
  int dy() const { return kStepDy[taken & 15]; }

  Colour* at(int cx, int cy) const { return px + std::ptrdiff_t(cy) * w + cx; }
  bool outside(int cx, int cy) const {
    return unsigned(cx - 1) > unsigned(w - 3) || unsigned(cy - 1) > unsigned(h - 3);
  }

  // Near the edges the rows lie outside the picture: the addresses are
  // only hints, made as numbers.
  [[gnu::always_inline]] static void Prefetch(const Colour* c, std::ptrdiff_t d) {
    __builtin_prefetch(
        reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(c) + d * sizeof(Colour)), 0, 3);
  }

  // The rows three up and down, which the step after next can reach. The
  // rows two away were three away from an earlier centre along the walk,
  // so fetching them again costs more than it saves.
  [[gnu::always_inline]] void prefetchAhead(const Colour* c) const {
    const std::ptrdiff_t w3 = 3 * std::ptrdiff_t(w);
    Prefetch(c, -w3 - 3), Prefetch(c, -w3 + 3);
    Prefetch(c, w3 - 3), Prefetch(c, w3 + 3);
  }

  // Tries the neighbours in order, each loosened by a draw of Random(3).
  // The direction stays when no neighbour differs by more than 3.
  [[gnu::always_inline]] void closest() {
    // Each sum of absolute differences holds two distances, in its lanes 0 and 4.
    const __m128i c = _mm_set1_epi64x(*centre);
    const std::ptrdiff_t* o = offsets;
    const __m128i s01 = _mm_sad_epu8(PixelPair(centre + o[0], centre + o[1]), c);
    const __m128i s23 = _mm_sad_epu8(PixelPair(centre + o[2], centre + o[3]), c);
    const __m128i s45 = _mm_sad_epu8(PixelPair(centre + o[4], centre + o[5]), c);
    const __m128i s67 = _mm_sad_epu8(PixelPair(centre + o[6], centre + o[7]), c);
    const int e[8] = {_mm_cvtsi128_si32(s01),    _mm_extract_epi16(s01, 4), _mm_cvtsi128_si32(s23),
                      _mm_extract_epi16(s23, 4), _mm_cvtsi128_si32(s45),    _mm_extract_epi16(s45, 4),
                      _mm_cvtsi128_si32(s67),    _mm_extract_epi16(s67, 4)};
    int b = 500;
    TryAll(b, taken, seed, e, packed, std::make_index_sequence<8>{});
    seed = kAhead.after(seed, 8);
    best = b;
  }

  template <bool kPrefetch>
  [[gnu::always_inline]] void step(bool saturate, int f) {
    if (best < tolerance && best > 3 && !outside(x + dx(), y + dy())) {
      x += dx(), y += dy();
      centre += offset();
    } else {
      x = DrawnFrom(kAhead.after(seed, 1), std::uint32_t(w - 2)) + 1;
      y = DrawnFrom(kAhead.after(seed, 2), std::uint32_t(h - 2)) + 1;
      seed = kAhead.after(seed, 2);
      centre = at(x, y);
    }
    if constexpr (kPrefetch) prefetchAhead(centre);
    Colour c = *centre;
    if (saturate) c = Saturated(c);
    closest();
    if (best > tolerance + 15) return;
    Colour* target = centre + offset();
    if (best <= tolerance / 5 + 5) {
      *target = c;
      return;
    }
    const Colour blended = Blended(*target, c, f);
    *centre = blended;
    *target = blended;
  }
};

ColourWalker::ColourWalker(Raster& dst, int tolerance, int passes)
    : dst_(dst),
      w_(dst.width()),
      h_(dst.height()),
      tolerance_(tolerance),
      saturatePeriod_(passes / 2 + 210 - tolerance / 2),
      picture_(std::size_t(dst.width()) * dst.height()) {
  const std::int64_t n = std::int64_t(w_) * h_;
  const Bgr* pixels = dst.data();
  Colour* out = picture_.data();
#pragma omp parallel for schedule(static) if (WorthThreads(n))
  for (std::int64_t i = 0; i < n; ++i) out[i] = ToColour(pixels[i]);
  if (WalksWide(w_)) markEdges();
}

void ColourWalker::markEdges() {
  edge_.assign(std::size_t(w_) * h_, 0);
  std::fill_n(edge_.begin(), w_, 1);
  std::fill_n(edge_.end() - w_, w_, 1);
  for (int y = 1; y < h_ - 1; ++y) edge_[std::size_t(y) * w_] = edge_[std::size_t(y) * w_ + w_ - 1] = 1;
}

void ColourWalker::store() const {
  const std::int64_t n = std::int64_t(w_) * h_;
  const Colour* in = picture_.data();
  Bgr* pixels = dst_.data();
  std::int64_t stored = 0;
  // The preview stores after every pass.
  if (wideColourWalk && HasAvx2()) {
    constexpr std::int64_t kBlock = 1 << 12;
    const std::int64_t blocks = n / kBlock;
#pragma omp parallel for schedule(static) if (WorthThreads(n))
    for (std::int64_t k = 0; k < blocks; ++k) StoreQuads(in + k * kBlock, pixels + k * kBlock, kBlock / 4);
    stored = blocks * kBlock + (n - blocks * kBlock) / 4 * 4;
    StoreQuads(in + blocks * kBlock, pixels + blocks * kBlock, (n - blocks * kBlock) / 4);
  }
  for (std::int64_t i = stored; i < n; ++i) pixels[i] = ToBgr(in[i]);
}

template <bool kPrefetch>
bool ColourWalker::walkPass(std::int64_t last, RandomGenerator& rng, const bool& abort) {
  WalkerState& st = state_;
  Walk s(picture_.data(), w_, h_, tolerance_, st.x, st.y, st.dx, st.dy, st.best, rng.seed);
  bool stopped = false;
  // j mod the saturation period and j mod 8, counted along.
  int sinceSaturation = 0, eighth = 0;
  for (std::int64_t j = 0; j <= last; ++j) {
    s.step<kPrefetch>(sinceSaturation == 0, eighth / 5);
    if (++sinceSaturation == saturatePeriod_) sinceSaturation = 0;
    eighth = (eighth + 1) & 7;
    if (abort) {
      stopped = true;
      break;
    }
  }
  st.x = s.x, st.y = s.y, st.dx = s.dx(), st.dy = s.dy(), st.best = s.best;
  rng.seed = s.seed;
  return !stopped;
}

bool ColourWalker::walk(std::int64_t last, RandomGenerator& rng, const bool& abort) {
  if (!edge_.empty())
    return WalkWide(
        {picture_.data(), edge_.data(), w_, h_, tolerance_, saturatePeriod_, FetchesAhead(w_, h_)}, state_,
        last, rng.seed, abort);
  return FetchesAhead(w_, h_) ? walkPass<true>(last, rng, abort) : walkPass<false>(last, rng, abort);
}

}  // namespace ol
