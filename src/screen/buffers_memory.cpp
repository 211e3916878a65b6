// Where the large screen pictures live. A composed frame reads a dozen of
// them, each about 1.4 MB: on 4 KB pages that is some 2,000 pages a frame and
// as many TLB misses, on 2 MB pages about twelve.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "screen/buffers.h"

namespace tsumugi {
namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
constexpr uintptr_t kSmallPage = 4096;
// Smaller buffers keep the allocator's ordinary placement: rounding them up
// to a huge page would waste more than it saves.
constexpr size_t kHugePageMinimum = 512 * 1024;
// glibc serves a request above its mmap threshold from a mapping of its own,
// with its bookkeeping in the 16 bytes ahead of the data. The threshold moves
// up with the large blocks freed, but never past 32 MB: a capacity beyond
// that always gets its own mapping. Only the pages written take memory, so
// the unused capacity costs address space alone.
constexpr size_t kAlwaysMapped = (size_t{32} << 20) + 1;
// A capacity this much short of a whole number of huge pages makes the
// mapping exactly that size, which the kernel places on a huge-page boundary.
constexpr size_t kAllocatorSlack = 64;

uintptr_t RoundDown(uintptr_t value, uintptr_t to) { return value & ~(to - 1); }
uintptr_t RoundUp(uintptr_t value, uintptr_t to) { return RoundDown(value + to - 1, to); }

struct PageRange {
  void* start = nullptr;
  size_t length = 0;
};

// The huge pages covering the `bytes` bytes from `data`, stretched back to a
// huge-page boundary only across the allocator's own header page, and never
// past the capacity.
PageRange HugePagesOf(const uint8_t* data, size_t bytes, size_t capacity) {
  const auto first = reinterpret_cast<uintptr_t>(data);
  uintptr_t from = RoundDown(first, kHugePage);
  if (first - from >= kSmallPage) from = RoundUp(first, kHugePage);
  uintptr_t to = RoundUp(first + bytes, kHugePage);
  if (to > first + capacity) to = RoundDown(first + capacity, kHugePage);
  if (to <= from) return {};
  return {reinterpret_cast<void*>(from), to - from};
}

}  // namespace

void AllocatePicture(std::vector<uint8_t>& buffer, size_t bytes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers' allocator places memory as it likes (and would mark the
  // whole capacity in its shadow): ordinary placement.
  constexpr bool kPlace = false;
#else
  constexpr bool kPlace = true;
#endif
  if (!kPlace || bytes < kHugePageMinimum) {
    buffer.assign(bytes, 0);
    return;
  }
  std::vector<uint8_t> fresh;
  try {
    fresh.reserve(RoundUp(std::max(bytes, kAlwaysMapped) + kAllocatorSlack, kHugePage) -
                  kAllocatorSlack);
  } catch (const std::bad_alloc&) {
    // A system that commits address space strictly may refuse the spare
    // capacity: ordinary placement then.
    buffer.assign(bytes, 0);
    return;
  }
  // Only advice: the bytes are the same whether or not the kernel obliges, so
  // a refusal (an older kernel, THP switched off, no free huge page) leaves
  // ordinary pages and is no error. The allocator wrote its header before the
  // advice, so the first huge page fills with small pages, which khugepaged
  // gathers onto a huge page later in the background; moving them now
  // (MADV_COLLAPSE) would make start-up wait as long again as all the rest
  // of it. The zero fill faults the rest in: start-up makes the pictures on
  // several threads at once, where one populating call per picture
  // (MADV_POPULATE_WRITE) serialises them and ends up slower than the faults.
  const PageRange range = HugePagesOf(fresh.data(), bytes, fresh.capacity());
  if (range.length > 0) madvise(range.start, range.length, MADV_HUGEPAGE);
  fresh.assign(bytes, 0);
  buffer.swap(fresh);
}

}  // namespace tsumugi
