#pragma once
// Memory that a routine reaches all over at random, on huge pages where the
// system lends them: with small pages nearly every such read would also
// miss the cache of address translations.
#include <cstddef>
#include <memory>

namespace ol {

struct FreeHugePages {
  void operator()(void* p) const;
};

template <class T>
using HugePageArray = std::unique_ptr<T[], FreeHugePages>;

// Room for `bytes`, on huge pages from one huge page (2 MiB) on; raises
// std::bad_alloc.
void* AllocateHugePages(std::size_t bytes);

template <class T>
HugePageArray<T> MakeHugePageArray(std::size_t n) {
  return HugePageArray<T>(static_cast<T*>(AllocateHugePages(n * sizeof(T))));
}

}  // namespace ol
