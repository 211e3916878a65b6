// One item of the definition archive data06.pkd: the whole file is read,
// its scramble undone, and the item found through the archive index
// (offsets from the data area). Screens that read the definition language
// build on this.
#pragma once

#include <cstdint>
#include <vector>

namespace tsumugi {

inline constexpr char DefinitionArchive[] = "data06.pkd";

enum class DefinitionReadStatus {
  Ok,
  Missing,  // the archive cannot be opened: the caller reports it
  Invalid,  // no such item, or an index or offsets that do not fit the file
};

// The plain text of item `entry` into `text` (replaced whole on success,
// untouched otherwise). A negative entry names no item.
DefinitionReadStatus ReadDefinitionItem(int32_t entry, std::vector<uint8_t>& text);

}  // namespace tsumugi
