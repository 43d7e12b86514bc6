#include "fuzz/cost_oracle.h"

#include <sanitizer/allocator_interface.h>
#include <time.h>

#include <atomic>
#include <cstdio>

namespace ol::fuzz {

namespace {

std::atomic<std::int64_t> held{0}, peak{0};

void OnMalloc(const volatile void*, std::size_t size) {
  const std::int64_t now = held += std::int64_t(size);
  std::int64_t seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
}

void OnFree(const volatile void* block) { held -= std::int64_t(__sanitizer_get_allocated_size(block)); }

bool InstallHooks() { return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0; }

// The most bytes of picture one byte of a whole file can hold: a run of 255
// pixels in two bytes of a run-length BMP; an LZW code of 4096 pixels in
// 12 bits, on a screen an eighth larger than the frame; 1032 deflated bytes
// of 1-bit pixels per byte; two bits per 8 x 8 block of a gray JPEG.
std::int64_t DensestCoding(std::string_view format) {
  if (format == "bmp") return 400;
  if (format == "gif") return 9400;
  if (format == "png") return 25000;
  if (format == "jpeg") return 800;
  return 0;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

CostWatch::CostWatch() : startSeconds_(ThreadCpuSeconds()) {
  static const bool installed = InstallHooks();
  if (!installed) __builtin_trap();
  peak = held.load();
  base_ = held.load();
}

std::int64_t CostWatch::peakHeapBytes() const { return peak.load() - base_; }

double CostWatch::cpuSeconds() const { return ThreadCpuSeconds() - startSeconds_; }

void CheckCostInProportion(const CostWatch& watch, std::string_view format, std::size_t inputBytes,
                           std::int64_t pictureBytes) {
  constexpr std::int64_t kFreeHeap = std::int64_t{64} << 20, kHeapPerInputByte = 400;
  // Filling and decoding a picture takes time in proportion to its pixels.
  constexpr double kFreeSeconds = 2, kSecondsPerPictureByte = 20e-9;
  const auto input = std::int64_t(inputBytes);
  const std::int64_t heap = watch.peakHeapBytes(),
                     allowedHeap = kFreeHeap + kHeapPerInputByte * input + pictureBytes;
  const std::int64_t mostPicture = kFreeHeap + DensestCoding(format) * input;
  const double seconds = watch.cpuSeconds(),
               allowedSeconds = kFreeSeconds + kSecondsPerPictureByte * double(pictureBytes);
  if (heap <= allowedHeap && seconds <= allowedSeconds && pictureBytes <= mostPicture) return;
  std::fprintf(stderr,
               "==cost== an input of %zu bytes (%s, picture of %lld bytes, %lld possible) took %lld bytes of "
               "heap (%lld allowed) and %.2f s of CPU (%.2f allowed)\n",
               inputBytes, pictureBytes ? "read" : "refused", (long long)pictureBytes, (long long)mostPicture,
               (long long)heap, (long long)allowedHeap, seconds, allowedSeconds);
  __builtin_trap();
}

}  // namespace ol::fuzz
