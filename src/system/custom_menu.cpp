#include "system/custom_menu.h"

#include <cstring>

#include "common/render_lock.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"

namespace tsumugi {

// The menu's definition is read here once the definition archive reader
// exists; until then the menu opens empty.
bool OpenCustomMenu(int32_t entry) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerMessageWindow].imageId = entry;
  std::memset(MenuSlot, 0, sizeof MenuSlot);
  GameMode = ModeCustomMenu;
  return true;
}

}  // namespace tsumugi
