// ArchiveIndex: the index at the head of the picture, scenario and definition
// archives. 16-byte entries; bytes 8-15 of entry k hold item k's offset as 8
// lowercase hexadecimal digits; the first entry reading "ffffffff" ends the
// index. Item k runs to item k + 1 (the last item to the end of the file).
//
// Every size, offset and index is checked against the bytes really present:
// an index beyond the terminator, an archive with no terminator, a digit that
// is not 0-9 or a-f, or offsets with start > end or end past the file make the
// item invalid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tsumugi {

inline constexpr uint32_t kArchiveEntrySize = 16;

enum class ArchiveOffsetBase {
  AfterTerminator,  // backgrounds, rules, scenario and definition archives
  FileStart,        // sprites, parts, name plates
};

// Absolute byte range [start, end) of an item in its file.
struct ArchiveItemRange {
  uint64_t start = 0;
  uint64_t end = 0;
  uint64_t size() const { return end - start; }
};

// Decodes 8 digit bytes; false when a byte is not '0'-'9' or 'a'-'f'.
bool DecodeArchiveHex(const uint8_t* digits, uint32_t& value);
bool IsArchiveTerminator(const uint8_t* digits);

// Reads `size` bytes at `offset` of the archive; false on a short read.
using ArchiveReader = std::function<bool(uint64_t offset, uint8_t* dst, size_t size)>;

std::optional<ArchiveItemRange> FindArchiveItem(const ArchiveReader& read, uint64_t fileSize,
                                                uint32_t index, ArchiveOffsetBase base);
// The same over an archive held in memory.
std::optional<ArchiveItemRange> FindArchiveItem(std::span<const uint8_t> archive, uint32_t index,
                                                ArchiveOffsetBase base);
// Number of entries before the terminator; nullopt when there is no valid index.
std::optional<uint32_t> CountArchiveEntries(std::span<const uint8_t> archive);

enum class ArchiveReadStatus {
  Ok,
  Missing,  // the archive cannot be opened: the caller reports MissingFileError
  Invalid,  // bad index, bad offsets, or the item is larger than maxSize
};

// Reads item `index` of the archive file `gamePath` into the start of
// `buffer` and sets `itemSize`. An item larger than the buffer is Invalid. On
// failure the buffer is left as it was.
ArchiveReadStatus ReadArchiveItem(std::string_view gamePath, uint32_t index,
                                  ArchiveOffsetBase base, std::span<uint8_t> buffer,
                                  size_t& itemSize);

}  // namespace tsumugi
