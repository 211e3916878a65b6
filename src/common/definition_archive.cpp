#include "common/definition_archive.h"

#include <cstring>
#include <utility>

#include "common/archive_index.h"
#include "common/missing_file.h"
#include "common/render_lock.h"
#include "common/script_scramble.h"
#include "platform/files.h"

namespace tsumugi {
namespace {

// Far above any screen definition file; a bigger "archive" opens as empty.
constexpr uint64_t kMaxDefinitionArchiveBytes = 64u << 20;
constexpr size_t kOffsetField = 8;

// Where entry `entry`'s text begins; the buffer's size when the index or the
// offset does not lead into the file.
size_t EntryStart(std::span<const uint8_t> archive, int32_t entry) {
  const size_t size = archive.size();
  if (entry < 0) return size;
  // The index ends at the first entry whose offset field reads "ffffffff".
  size_t entries = 0;
  for (;; ++entries) {
    const size_t at = entries * kArchiveEntrySize;
    if (at + kArchiveEntrySize > size) return size;  // no terminator
    if (IsArchiveTerminator(archive.data() + at + kOffsetField)) break;
  }
  if (static_cast<size_t>(entry) >= entries) return size;
  const size_t dataStart = (entries + 1) * kArchiveEntrySize;
  const size_t digitsAt = static_cast<size_t>(entry) * kArchiveEntrySize + kOffsetField;
  const int32_t offset = DecodeDefinitionOffset(
      std::span<const uint8_t, kOffsetField>(archive.data() + digitsAt, kOffsetField));
  if (offset < 0 || static_cast<size_t>(offset) > size - dataStart) return size;
  return dataStart + static_cast<size_t>(offset);
}

}  // namespace

int32_t DecodeDefinitionOffset(std::span<const uint8_t, 8> digits) {
  uint32_t value = 0;
  for (const uint8_t c : digits) {
    int32_t d = static_cast<int32_t>(c) - 48;
    if (d > 48) d = static_cast<int32_t>(c) - 87;
    value = value * 16u + static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(value);
}

void OpenScreenDefinitionBytes(std::vector<uint8_t> file, int32_t entry,
                               ScreenDefinition& definition) {
  ScriptScramble(file);
  definition.buffer = std::move(file);
  definition.position = EntryStart(definition.buffer, entry);
}

bool OpenScreenDefinition(int32_t entry, ScreenDefinition& definition,
                          MissingDefinitionReport report) {
  CloseScreenDefinition(definition);
  GameFile file(DefinitionArchive, "rb");
  if (!file) {
    if (report == MissingDefinitionReport::Silent) return false;
    // A box shown under the lock would hold the render thread until it closes.
    return ReportMissingFile(MissingDefinitionArchive, RenderLock.HeldByThisThread());
  }
  std::vector<uint8_t> bytes;
  const auto size = file.Size();
  if (size && *size > 0 && *size <= kMaxDefinitionArchiveBytes) {
    bytes.resize(static_cast<size_t>(*size));
    if (!file.ReadAt(0, bytes.data(), bytes.size())) bytes.clear();
  }
  OpenScreenDefinitionBytes(std::move(bytes), entry, definition);
  return true;
}

void CloseScreenDefinition(ScreenDefinition& definition) {
  std::vector<uint8_t>().swap(definition.buffer);
  definition.position = 0;
}

}  // namespace tsumugi
