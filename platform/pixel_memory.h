#pragma once
// Memory for the pixels of rasters. A picture of many megapixels is above
// the size the C heap keeps, so every raster of it would be mapped afresh,
// faulted in page by page and handed back when freed. Blocks of that size
// come from here instead: in huge pages, and a freed block is kept for the
// next raster of about its size.
#include <cstddef>
#include <new>
#include <utility>

namespace ol {

// The address sanitizer watches only the heap's blocks, so its builds take
// every block from the heap.
#ifdef OL_ADDRESS_SANITIZER
inline constexpr bool kPooledPixels = false;
#else
inline constexpr bool kPooledPixels = true;
#endif

void* TakePixelMemory(std::size_t bytes);
void GivePixelMemory(void* block, std::size_t bytes);

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(TakePixelMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { GivePixelMemory(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};

// The same blocks with their values left unset, for buffers that a parallel
// loop fills: the threads then also take the first touch of fresh pages.
template <class T>
struct UnsetPixelAllocator : PixelAllocator<T> {
  UnsetPixelAllocator() = default;
  template <class U>
  UnsetPixelAllocator(const UnsetPixelAllocator<U>&) {}
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace ol
