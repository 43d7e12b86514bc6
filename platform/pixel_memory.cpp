#include "platform/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace ol {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the C heap serves, and keeps, the block itself.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
// What the freed blocks may hold at most: a few rasters of a large photo.
constexpr std::size_t kKeptBytes = std::size_t{512} << 20;

std::size_t HugePages(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// A fresh mapping that starts on a huge page, asked to be backed by them.
void* MapBlock(std::size_t bytes) {
  void* p = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto raw = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = (raw + kHugePage - 1) / kHugePage * kHugePage;
  if (start > raw) munmap(p, start - raw);
  munmap(reinterpret_cast<void*>(start + bytes), raw + kHugePage - start);
  madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

struct Kept {
  void* block;
  std::size_t bytes;
};

class FreedBlocks {
 public:
  // The smallest kept block that holds the bytes and is not far larger,
  // cut to their size; null when none fits.
  void* take(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    std::size_t best = kept_.size();
    for (std::size_t i = 0; i < kept_.size(); ++i)
      if (kept_[i].bytes >= bytes && kept_[i].bytes - bytes <= bytes / 4 &&
          (best == kept_.size() || kept_[i].bytes < kept_[best].bytes))
        best = i;
    if (best == kept_.size()) return nullptr;
    const Kept k = kept_[best];
    kept_.erase(kept_.begin() + std::ptrdiff_t(best));
    keptBytes_ -= k.bytes;
    if (k.bytes > bytes) munmap(static_cast<char*>(k.block) + bytes, k.bytes - bytes);
    return k.block;
  }
  // Keeps the block, handing back the oldest ones beyond the limit.
  void give(void* block, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    kept_.push_back(Kept{block, bytes});
    keptBytes_ += bytes;
    while (keptBytes_ > kKeptBytes) {
      munmap(kept_.front().block, kept_.front().bytes);
      keptBytes_ -= kept_.front().bytes;
      kept_.erase(kept_.begin());
    }
  }

 private:
  std::mutex mutex_;
  std::vector<Kept> kept_;
  std::size_t keptBytes_ = 0;
};

FreedBlocks& Freed() {
  static FreedBlocks* freed = new FreedBlocks;  // outlives every static raster
  return *freed;
}

}  // namespace

void* TakePixelMemory(std::size_t bytes) {
  if (!kPooledPixels || bytes < kLargeBlock) return ::operator new(bytes);
  const std::size_t size = HugePages(bytes);
  if (void* block = Freed().take(size)) return block;
  return MapBlock(size);
}

void GivePixelMemory(void* block, std::size_t bytes) {
  if (!kPooledPixels || bytes < kLargeBlock) return ::operator delete(block);
  Freed().give(block, HugePages(bytes));
}

}  // namespace ol
