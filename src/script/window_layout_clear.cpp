/*
 * Empties the message-window layout: the first 16 records and all side-menu flags become zero,
 * while later records stay.
 */
#include <cstring>

#include "script/window_layout.h"

namespace tsumugi {

uint8_t SideMenuFlags[kSideMenuFlagBytes];

bool ClearWindowLayout() {
  constexpr int kClearedRecords = 16;
  std::memset(WindowLayoutTable, 0, sizeof(LayoutRecord) * kClearedRecords);
  std::memset(SideMenuFlags, 0, sizeof SideMenuFlags);
  return true;
}

}  // namespace tsumugi
