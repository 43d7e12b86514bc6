#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace ol {

namespace {
constexpr std::size_t kHugePage = std::size_t{1} << 21;
}

void* AllocateHugePages(std::size_t bytes) {
  // Below a huge page, clearing a whole one would cost more than it saves.
  if (bytes < kHugePage) {
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, whole);
  if (!p) throw std::bad_alloc();
  madvise(p, whole, MADV_HUGEPAGE);  // a hint: refused, the pages stay small
  return p;
}

void FreeHugePages::operator()(void* p) const { std::free(p); }

}  // namespace ol
