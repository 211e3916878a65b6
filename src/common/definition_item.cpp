/*
 * Reads the archive whole, because its index is scrambled along with the texts and must be
 * restored before the item can be looked up. Each call repeats this work; nothing is cached.
 */
#include "common/definition_item.h"

#include "common/archive_index.h"
#include "common/script_scramble.h"
#include "platform/files.h"

namespace tsumugi {

namespace {

// Far above any screen definition file; a bigger "archive" is not read.
constexpr uint64_t kMaxDefinitionArchiveBytes = 64u << 20;

}  // namespace

DefinitionReadStatus ReadDefinitionItem(int32_t entry, std::vector<uint8_t>& text) {
  GameFile file(DefinitionArchive, "rb");
  if (!file) return DefinitionReadStatus::Missing;
  // Checked after the open, so a missing archive is reported as Missing even for a negative entry.
  if (entry < 0) return DefinitionReadStatus::Invalid;
  const auto size = file.Size();
  if (!size || *size == 0 || *size > kMaxDefinitionArchiveBytes)
    return DefinitionReadStatus::Invalid;
  std::vector<uint8_t> whole(static_cast<size_t>(*size));
  if (!file.ReadAt(0, whole.data(), whole.size())) return DefinitionReadStatus::Invalid;
  file.Close();
  ScriptScramble(whole);
  const auto range =
      FindArchiveItem(whole, static_cast<uint32_t>(entry), ArchiveOffsetBase::AfterTerminator);
  if (!range) return DefinitionReadStatus::Invalid;
  // The range was checked against the buffer's size, and the output is first touched here, after
  // every failure exit.
  text.assign(whole.begin() + static_cast<std::ptrdiff_t>(range->start),
              whole.begin() + static_cast<std::ptrdiff_t>(range->end));
  return DefinitionReadStatus::Ok;
}

}  // namespace tsumugi
