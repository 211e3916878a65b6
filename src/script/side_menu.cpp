/*
 * Opens or closes the side menu's layout records together, from the pointer position and the lock
 * word.
 */
#include "script/side_menu.h"

#include "common/render_lock.h"
#include "state/window_layout.h"

namespace tsumugi {

bool UpdateSideMenu(int px, int py) {
  // The render thread draws from these words: they change under the lock.
  RenderLockGuard lock(RenderLock);
  const LayoutRecord& area = WindowLayoutTable[LayoutSideMenu];
  if (area.enabled == 0) return false;
  // Both edges count: x 10 with width 100 covers 10 to 110. The 64-bit sum cannot overflow.
  const bool inside = int64_t{area.x} <= px && px <= int64_t{area.x} + area.width &&
                      int64_t{area.y} <= py && py <= int64_t{area.y} + area.height;
  const int32_t open = inside || WindowLayoutTable[LayoutSideMenuLock].w11 != 0 ? 1 : 0;
  constexpr int kSideMenuRecords = 20;
  // Records not flagged 1 keep their enabled state here.
  for (int k = 0; k < kSideMenuRecords; ++k)
    if (SideMenuFlags[k] == 1) WindowLayoutTable[k].enabled = open;
  WindowLayoutTable[LayoutSideMenu].w10 = open;
  return true;
}

}  // namespace tsumugi
