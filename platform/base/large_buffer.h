#pragma once
// Memory for large buffers (pictures, the bytes of whole files). From 4 MB on it sits on 2 MB pages where
// the system offers them: the first touch of a fresh buffer then costs a fault per 2 MB instead of one per
// 4 KB page, and the system's copies into and out of it (reading and writing files) run at about twice the
// speed. The rounding to whole 2 MB pages wastes at most a third. The bytes are not cleared.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace wfc {

struct FreeLarge {
  void operator()(std::uint8_t* p) const { std::free(p); }
};
using LargeBytes = std::unique_ptr<std::uint8_t[], FreeLarge>;

// `bytes` bytes, not cleared; empty when memory is short.
inline LargeBytes allocate_large(std::size_t bytes) {
#if defined(__linux__)
  constexpr std::size_t large_page = std::size_t{2} << 20;
  if (bytes >= 2 * large_page) {
    const std::size_t rounded = (bytes + large_page - 1) / large_page * large_page;
    void* p = std::aligned_alloc(large_page, rounded);
    // Only advice: where it is refused, the pages are the usual ones.
    if (p) ::madvise(p, rounded, MADV_HUGEPAGE);
    return LargeBytes(static_cast<std::uint8_t*>(p));
  }
#endif
  return LargeBytes(static_cast<std::uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes)));
}

}  // namespace wfc
