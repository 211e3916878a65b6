/*
 * Defines the message window's layout storage and clears part of it.
 */
#include "state/window_layout.h"

#include <cstring>

namespace tsumugi {

LayoutRecord WindowLayoutTable[kWindowLayoutRecords];
PictureBuffer WindowPicture;
PictureBuffer WindowPictureMask;
uint8_t SideMenuFlags[kSideMenuFlagBytes];

bool ClearWindowLayout() {
  constexpr int kClearedRecords = 16;
  // 16 x 48 = 768 bytes, stopping short of the records shared with roll animations.
  std::memset(WindowLayoutTable, 0, sizeof(LayoutRecord) * kClearedRecords);
  std::memset(SideMenuFlags, 0, sizeof SideMenuFlags);
  return true;
}

}  // namespace tsumugi
