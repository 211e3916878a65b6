// The archive index reader over arbitrary bytes: whatever the index and the
// offset base, an item it returns lies inside the archive, and it is only
// found when the index lies before the terminator.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/archive_index.h"

using tsumugi::ArchiveOffsetBase;

// Input: two bytes of item number (little-endian), one byte of offset base,
// then the archive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint32_t index = static_cast<uint32_t>(data[0] | (data[1] << 8));
  const ArchiveOffsetBase base =
      (data[2] & 1) != 0 ? ArchiveOffsetBase::FileStart : ArchiveOffsetBase::AfterTerminator;
  const std::span<const uint8_t> archive(data + 3, size - 3);

  const auto range = tsumugi::FindArchiveItem(archive, index, base);
  if (range) {
    if (range->start > range->end || range->end > archive.size()) __builtin_trap();
    const auto entries = tsumugi::CountArchiveEntries(archive);
    if (!entries || index >= *entries) __builtin_trap();
    // Touch the item so that a range outside the input shows.
    volatile uint8_t sum = 0;
    for (uint64_t i = range->start; i < range->end; ++i) sum = sum + archive[i];
  }

  // The reader-callback form sees the same answer when reads fail past the end.
  tsumugi::ArchiveReader read = [archive](uint64_t offset, uint8_t* dst, size_t n) {
    if (offset > archive.size() || n > archive.size() - offset) return false;
    std::memcpy(dst, archive.data() + offset, n);
    return true;
  };
  const auto again = tsumugi::FindArchiveItem(read, archive.size(), index, base);
  if (again.has_value() != range.has_value()) __builtin_trap();
  if (again && (again->start != range->start || again->end != range->end)) __builtin_trap();
  return 0;
}
