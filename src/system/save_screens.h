// The save and load screens.
#pragma once

#include <cstdint>

namespace tsumugi {

// The file number a load fade reads at its end (also the script a return
// fade goes back to).
extern int32_t PendingLoadFile;

}  // namespace tsumugi
