#include "system/slot_preview.h"

namespace tsumugi {

// The dates and thumbnails of the save files come with the save screens;
// until then the sheets keep what they show.
bool PrepareSlotPreview(int32_t /*file*/) { return true; }

}  // namespace tsumugi
