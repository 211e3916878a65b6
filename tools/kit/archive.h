// ArchiveIndex archives: 16-byte entries whose bytes 8-15 hold an item's
// offset as 8 lowercase hexadecimal digits, ended by an entry reading
// "ffffffff", then the items one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace tsumugi::kit {

enum class OffsetBase {
  AfterIndex,  // offsets count from the byte after the terminator entry
  FileStart,   // offsets count from the start of the file
};

inline constexpr size_t kArchiveEntryBytes = 16;

// One index entry: `label` (at most 8 bytes, zero-padded) in bytes 0-7 and the
// offset in bytes 8-15.
Bytes ArchiveEntry(uint32_t offset, std::string_view label = {});
// The entry that ends the index.
Bytes ArchiveTerminator();

// The whole archive. `labels`, when given, fill bytes 0-7 of the entries.
Bytes BuildArchive(const std::vector<Bytes>& items, OffsetBase base,
                   const std::vector<std::string>& labels = {});

// Where the digits of entry k lie, for tests that spoil an index.
constexpr size_t ArchiveDigitsAt(size_t entry) { return entry * kArchiveEntryBytes + 8; }
// Where item k begins in the file BuildArchive made from `items`.
size_t ArchiveItemAt(const std::vector<Bytes>& items, size_t k);

}  // namespace tsumugi::kit
