#include "effects/paint/shaded_pixels.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "raster/vector_pixels.h"

namespace ol {

namespace {

// Spans filled side by side, one to a 32-bit lane.
constexpr int kLanes = 8;

// The running colour in three lanes (blue, green, red); a lane's single
// sum equals the extended sum stored as a single, since rounding first to
// 64 bits and then to 24 cannot differ from rounding once.
class RunningColour {
 public:
  RunningColour(SpanColour c, SpanColour step)
      : c_(_mm_setr_ps(c.b, c.g, c.r, 0)), step_(_mm_setr_ps(step.b, step.g, step.r, 0)) {}
  // The truncated channels as blue | green << 8 | red << 16; a channel
  // outside 0..255 (or not finite) raises.
  std::uint32_t bytes() const {
    const __m128i t = _mm_cvttps_epi32(c_);
    const __m128i outside = _mm_and_si128(t, _mm_set1_epi32(~0xFF));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(outside, _mm_setzero_si128())) != 0xFFFF) raiseRange();
    const __m128i words = _mm_packs_epi32(t, t);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }
  void advance() { c_ = _mm_add_ps(c_, step_); }

 private:
  __m128 c_, step_;
};

void SerialSpan(const ShadedSpan& span) {
  RunningColour c(span.start, span.step);
  for (int i = 0; i < span.n; ++i, c.advance()) {
    const std::uint32_t v = c.bytes();
    std::memcpy(span.out + i, &v, sizeof(Bgr));
  }
}

// Eight vectors of eight 32-bit lanes transposed in place.
__attribute__((target("avx2"))) void Transpose(__m256i v[kLanes]) {
  __m256i t[kLanes], u[kLanes];
  for (int i = 0; i < kLanes; i += 2) {
    t[i] = _mm256_unpacklo_epi32(v[i], v[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(v[i], v[i + 1]);
  }
  for (int i = 0; i < kLanes; i += 4)
    for (int j = 0; j < 2; ++j) {
      u[i + j] = _mm256_unpacklo_epi64(t[i + j], t[i + j + 2]);
      u[i + j + 2] = _mm256_unpackhi_epi64(t[i + j], t[i + j + 2]);
    }
  // u[0..3] hold lanes 0, 2, 1, 3 (low halves) and 4, 6, 5, 7 (high halves)
  // of v[0..3]; u[4..7] the same of v[4..7].
  const int order[4] = {0, 2, 1, 3};
  for (int i = 0; i < 4; ++i) {
    v[i] = _mm256_permute2x128_si256(u[order[i]], u[4 + order[i]], 0x20);
    v[i + 4] = _mm256_permute2x128_si256(u[order[i]], u[4 + order[i]], 0x31);
  }
}

// The running colours of eight spans, and the channels seen, or-ed.
struct LaneColours {
  __m256 b, g, r, db, dg, dr;
  __m256i outside;

  // Eight pixels of each span; the channels of a span past its length are
  // left out of `outside` when Masked.
  template <bool Masked>
  __attribute__((target("avx2"))) void block(__m256i px[kLanes], __m256i lengths, int at) {
    for (int k = 0; k < kLanes; ++k) {
      const __m256i tb = _mm256_cvttps_epi32(b), tg = _mm256_cvttps_epi32(g), tr = _mm256_cvttps_epi32(r);
      __m256i channels = _mm256_or_si256(tb, _mm256_or_si256(tg, tr));
      if (Masked)
        channels =
            _mm256_and_si256(channels, _mm256_cmpgt_epi32(lengths, _mm256_set1_epi32(at * kLanes + k)));
      outside = _mm256_or_si256(outside, channels);
      px[k] = _mm256_or_si256(tb, _mm256_or_si256(_mm256_slli_epi32(tg, 8), _mm256_slli_epi32(tr, 16)));
      b = _mm256_add_ps(b, db), g = _mm256_add_ps(g, dg), r = _mm256_add_ps(r, dr);
    }
  }
};

// Up to eight spans side by side: the same single sums, one span to a lane,
// so that the spans' dependent chains overlap. Every eight pixels the lanes
// are turned into rows of a scratch area, one per span (a row's last store
// runs four bytes on), which is copied out only when no channel left a
// byte; returns whether none did.
__attribute__((target("avx2"))) bool LaneSpans(const ShadedSpan* spans, int count,
                                               std::vector<std::uint8_t>& scratch) {
  alignas(32) float b[kLanes] = {}, g[kLanes] = {}, r[kLanes] = {};
  alignas(32) float sb[kLanes] = {}, sg[kLanes] = {}, sr[kLanes] = {};
  alignas(32) int n[kLanes] = {};
  int longest = 0, shortest = spans[0].n;
  for (int i = 0; i < count; ++i) {
    const ShadedSpan& s = spans[i];
    b[i] = s.start.b, g[i] = s.start.g, r[i] = s.start.r;
    sb[i] = s.step.b, sg[i] = s.step.g, sr[i] = s.step.r;
    n[i] = s.n, longest = std::max(longest, s.n), shortest = std::min(shortest, s.n);
  }
  const int blocks = (longest + kLanes - 1) / kLanes;
  const std::size_t stride = 3 * std::size_t(blocks) * kLanes + 4;
  if (scratch.size() < kLanes * stride) scratch.resize(kLanes * stride);
  LaneColours lanes{_mm256_load_ps(b),  _mm256_load_ps(g),  _mm256_load_ps(r),     _mm256_load_ps(sb),
                    _mm256_load_ps(sg), _mm256_load_ps(sr), _mm256_setzero_si256()};
  const __m256i lengths = _mm256_load_si256(reinterpret_cast<const __m256i*>(n));
  std::uint8_t* rows = scratch.data();
  // The unused lanes stay 0; in blocks within every span no lane is past
  // its end.
  const int whole = shortest / kLanes;
  for (int block = 0; block < blocks; ++block) {
    __m256i px[kLanes];
    if (block < whole)
      lanes.block<false>(px, lengths, block);
    else
      lanes.block<true>(px, lengths, block);
    Transpose(px);
    for (int i = 0; i < kLanes; ++i) StorePixels(px[i], rows + i * stride + 3 * std::size_t(block) * kLanes);
  }
  if (!_mm256_testz_si256(lanes.outside, _mm256_set1_epi32(~0xFF))) return false;
  for (int i = 0; i < count; ++i) std::memcpy(spans[i].out, rows + i * stride, 3 * std::size_t(n[i]));
  return true;
}

}  // namespace

void ShadeSpans(std::span<const ShadedSpan> spans) {
  const int count = int(spans.size());
  int done = 0;
  if (HasAvx2()) {
    thread_local std::vector<std::uint8_t> scratch;
    for (; done < count; done += kLanes) {
      const int group = std::min(kLanes, count - done);
      if (!LaneSpans(spans.data() + done, group, scratch)) break;
    }
  }
  for (; done < count; ++done) SerialSpan(spans[done]);  // raises where a channel leaves a byte
}

}  // namespace ol
