/*
 * Builds an archive in memory in one pass over the items: an index entry for each with its running
 * offset, then the terminator, then the item bytes in the same order. Offsets depend only on the
 * sizes of the items before, so order and sizes must not change between index and data.
 */
#include "kit/archive.h"

#include <cstdio>

namespace tsumugi::kit {

// A longer label is cut at 8 bytes. The ninth char of `digits` takes the NUL of snprintf and is
// not copied; offset 48 gives "00000030".
Bytes ArchiveEntry(uint32_t offset, std::string_view label) {
  Bytes entry(kArchiveEntryBytes, 0);
  for (size_t i = 0; i < label.size() && i < 8; ++i) entry[i] = static_cast<uint8_t>(label[i]);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(offset));
  for (int i = 0; i < 8; ++i) entry[8 + i] = static_cast<uint8_t>(digits[i]);
  return entry;
}

Bytes ArchiveTerminator() {
  Bytes entry(kArchiveEntryBytes, 0);
  for (int i = 0; i < 8; ++i) entry[8 + i] = 'f';
  return entry;
}

// The position is the same for both offset bases. With items of 5 and 7 bytes, item 1 begins at 48
// + 5 = 53; a `k` past the last item gives the file's length.
size_t ArchiveItemAt(const std::vector<Bytes>& items, size_t k) {
  size_t at = (items.size() + 1) * kArchiveEntryBytes;
  for (size_t i = 0; i < k && i < items.size(); ++i) at += items[i].size();
  return at;
}

Bytes BuildArchive(const std::vector<Bytes>& items, OffsetBase base,
                   const std::vector<std::string>& labels) {
  const size_t indexBytes = (items.size() + 1) * kArchiveEntryBytes;
  Bytes archive;
  size_t offset = base == OffsetBase::FileStart ? indexBytes : 0;
  for (size_t k = 0; k < items.size(); ++k) {
    const std::string_view label = k < labels.size() ? std::string_view(labels[k]) : "";
    const Bytes entry = ArchiveEntry(static_cast<uint32_t>(offset), label);
    archive.insert(archive.end(), entry.begin(), entry.end());
    offset += items[k].size();
  }
  const Bytes end = ArchiveTerminator();
  archive.insert(archive.end(), end.begin(), end.end());
  for (const Bytes& item : items) archive.insert(archive.end(), item.begin(), item.end());
  return archive;
}

}  // namespace tsumugi::kit
