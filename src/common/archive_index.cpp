/*
 * Finds one item's byte range by walking the index from its first entry to the terminator. The
 * search works through a reader callback, so the same walk serves an archive in memory and one on
 * disk. The disk path opens the file, takes its size, finds the range and only then reads the item
 * into the caller's buffer.
 */
#include "common/archive_index.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace tsumugi {

// Builds the value four bits per digit, so "0000001a" gives 26. The output is written only after
// all eight digits pass.
bool DecodeArchiveHex(const uint8_t* digits, uint32_t& value) {
  uint32_t v = 0;
  for (int i = 0; i < 8; ++i) {
    const uint8_t c = digits[i];
    uint32_t d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    v = (v << 4) | d;
  }
  value = v;
  return true;
}

// Eight f's are also valid digits, so callers must test for the terminator before decoding.
bool IsArchiveTerminator(const uint8_t* digits) { return std::memcmp(digits, "ffffffff", 8) == 0; }

// The walk goes on past the wanted entry, since the data area's start is known only at the
// terminator. A bad digit in any entry before it therefore fails every item.
std::optional<ArchiveItemRange> FindArchiveItem(const ArchiveReader& read, uint64_t fileSize,
                                                uint32_t index, ArchiveOffsetBase base) {
  // Walk the index in chunks up to the terminator.
  constexpr size_t kChunkEntries = 256;
  uint8_t chunk[kChunkEntries * kArchiveEntrySize];
  uint32_t startOffset = 0;
  uint32_t endOffset = 0;
  bool haveEnd = false;
  uint64_t entry = 0;
  for (;;) {
    const uint64_t chunkStart = entry * kArchiveEntrySize;
    if (chunkStart + kArchiveEntrySize > fileSize) return std::nullopt;  // no terminator
    // Only whole entries are read; the check above guarantees at least one, so the loop always
    // advances.
    const size_t entries = static_cast<size_t>(
        std::min<uint64_t>(kChunkEntries, (fileSize - chunkStart) / kArchiveEntrySize));
    if (!read(chunkStart, chunk, entries * kArchiveEntrySize)) return std::nullopt;
    for (size_t i = 0; i < entries; ++i, ++entry) {
      const uint8_t* digits = chunk + i * kArchiveEntrySize + 8;
      if (IsArchiveTerminator(digits)) {
        if (entry <= index) return std::nullopt;  // index beyond the terminator
        // With two entries and the terminator, the data starts at 3 * 16 = 48, so offset 16 means
        // file position 64.
        const uint64_t dataStart =
            base == ArchiveOffsetBase::AfterTerminator ? (entry + 1) * kArchiveEntrySize : 0;
        ArchiveItemRange range;
        range.start = dataStart + startOffset;
        // No following entry was seen, so this is the last item.
        range.end = haveEnd ? dataStart + endOffset : fileSize;
        if (range.start > range.end || range.end > fileSize) return std::nullopt;
        return range;
      }
      uint32_t value;
      if (!DecodeArchiveHex(digits, value)) return std::nullopt;
      if (entry == index) startOffset = value;
      // Widened to 64 bits so that the largest index does not wrap to entry 0.
      if (entry == static_cast<uint64_t>(index) + 1) {
        endOffset = value;
        haveEnd = true;
      }
    }
  }
}

std::optional<ArchiveItemRange> FindArchiveItem(std::span<const uint8_t> archive, uint32_t index,
                                                ArchiveOffsetBase base) {
  ArchiveReader read = [archive](uint64_t offset, uint8_t* dst, size_t size) {
    // Comparing with the remaining bytes avoids an overflow in offset + size.
    if (offset > archive.size() || size > archive.size() - offset) return false;
    std::memcpy(dst, archive.data() + offset, size);
    return true;
  };
  return FindArchiveItem(read, archive.size(), index, base);
}

std::optional<uint32_t> CountArchiveEntries(std::span<const uint8_t> archive) {
  for (uint64_t entry = 0; (entry + 1) * kArchiveEntrySize <= archive.size(); ++entry) {
    const uint8_t* digits = archive.data() + entry * kArchiveEntrySize + 8;
    if (IsArchiveTerminator(digits)) return static_cast<uint32_t>(entry);
    uint32_t value;
    if (!DecodeArchiveHex(digits, value)) return std::nullopt;
  }
  return std::nullopt;
}

ArchiveReadStatus ReadArchiveItem(std::string_view gamePath, uint32_t index,
                                  ArchiveOffsetBase base, std::span<uint8_t> buffer,
                                  size_t& itemSize) {
  GameFile file(gamePath, "rb");
  if (!file) return ArchiveReadStatus::Missing;
  const auto fileSize = file.Size();
  if (!fileSize) return ArchiveReadStatus::Invalid;
  ArchiveReader read = [&file](uint64_t offset, uint8_t* dst, size_t size) {
    return file.ReadAt(offset, dst, size);
  };
  const auto range = FindArchiveItem(read, *fileSize, index, base);
  // The size is checked before the read, so an oversized item never touches the buffer.
  if (!range || range->size() > buffer.size()) return ArchiveReadStatus::Invalid;
  // A short read would leave the buffer half-written; items are read whole
  // from a file whose size was just checked, so that only happens on an I/O
  // error, and the decoder then sees the bytes that did arrive.
  if (range->size() > 0 && !file.ReadAt(range->start, buffer.data(), range->size()))
    return ArchiveReadStatus::Invalid;
  itemSize = static_cast<size_t>(range->size());
  return ArchiveReadStatus::Ok;
}

}  // namespace tsumugi
