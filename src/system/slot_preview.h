// The preview of a save file under the pointer: its date as a text label
// and its thumbnail.
#pragma once

#include <cstdint>

namespace tsumugi {

// The date label of save file `file` into the text sheets and its thumbnail
// into the SystemSheet. True.
bool PrepareSlotPreview(int32_t file);

}  // namespace tsumugi
