#pragma once
// The allocator of raster pixels. New pixels are left as they are for the
// raster to fill, and a few freed large buffers are kept for the next
// raster of the same size: a fresh picture of millions of pixels otherwise
// costs a page fault and a kernel clear per page, on the thread that first
// writes it.
#include <cstddef>
#include <new>
#include <utility>

namespace ol {

void* AllocatePixelBytes(std::size_t bytes);
void FreePixelBytes(void* p, std::size_t bytes) noexcept;

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixelBytes(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreePixelBytes(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace ol
