/*
 * Hands out pixel byte buffers. Requests under 4 MB go straight to malloc. Larger ones are rounded
 * up to whole 2 MB steps, and a freed buffer of exactly that rounded size is reused before malloc
 * is asked. Freeing a large buffer passes it to one process-wide list, which keeps the newest
 * buffers up to 1 GiB in all and frees the oldest beyond that. Both sides round the byte count
 * they are given, so free must be passed the same count that allocate was.
 */
#include "platform/pixel_buffer.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace ol {

namespace {

constexpr std::size_t kStep = std::size_t{2} << 20, kLarge = 2 * kStep;  // sizes kept in steps of 2 MB
constexpr std::size_t kKeptBytes = std::size_t{1} << 30;  // at most this much kept free

// Rounds up to a whole step: 5 MB gives (5242880 + 2097151) / 2097152 = 3 steps, which is 6 MB.
std::size_t Rounded(std::size_t bytes) { return (bytes + kStep - 1) / kStep * kStep; }

// Freed large buffers, oldest first.
class KeptBuffers {
 public:
  // Only an exact size match is reused; the first match found is the oldest. Null when none
  // matches.
  void* take(std::size_t rounded) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < kept_.size(); ++i)
      if (kept_[i].bytes == rounded) {
        void* p = kept_[i].p;
        total_ -= rounded;
        kept_.erase(kept_.begin() + std::ptrdiff_t(i));
        return p;
      }
    return nullptr;
  }
  void keep(void* p, std::size_t rounded) {
    // Evicted buffers are freed after the lock is released, so free never runs under the mutex.
    std::vector<void*> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      kept_.push_back({p, rounded});
      total_ += rounded;
      // A single buffer over 1 GiB evicts everything, itself included.
      while (total_ > kKeptBytes) {
        dropped.push_back(kept_.front().p);
        total_ -= kept_.front().bytes;
        kept_.erase(kept_.begin());
      }
    }
    for (void* q : dropped) std::free(q);
  }

 private:
  struct Buffer {
    void* p;
    std::size_t bytes;
  };
  std::mutex mutex_;
  std::vector<Buffer> kept_;
  std::size_t total_ = 0;
};

KeptBuffers& Kept() {
  static KeptBuffers* kept = new KeptBuffers();  // never destroyed: rasters may outlive it
  return *kept;
}

}  // namespace

void* AllocatePixelBytes(std::size_t bytes) {
  if (bytes < kLarge) {
    // A request of zero bytes asks malloc for one byte, so a non-null pointer is returned.
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  const std::size_t rounded = Rounded(bytes);
  if (void* p = Kept().take(rounded)) return p;
  if (void* p = std::malloc(rounded)) return p;
  throw std::bad_alloc();
}

void FreePixelBytes(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kLarge) return std::free(p);
  // Keeping can throw from the vector's growth; the buffer is then freed at once, since this
  // function is noexcept.
  try {
    Kept().keep(p, Rounded(bytes));
  } catch (...) {
    std::free(p);
  }
}

}  // namespace ol
