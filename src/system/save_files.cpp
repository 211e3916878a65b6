#include "system/save_files.h"

namespace tsumugi {

// The save-file readers come with the save and load screens; until then no
// game can be restored, which is reported as failure with nothing changed.
bool ReadSlotSave(int32_t /*fileNumber*/) { return false; }
bool ReadShortSave(const char* /*path*/) { return false; }

}  // namespace tsumugi
