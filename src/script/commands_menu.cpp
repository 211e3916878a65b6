// SetMenu: a menu built by a menu script of the definition archive.
#include <cstring>

#include "common/render_lock.h"
#include "script/commands_menu.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "system/menu_scripts.h"

namespace tsumugi {

StepResult CommandSetMenu(const ScriptCommandArgs& args) {
  const int32_t entry = args.i[0];
  // The render thread draws the tables and the highlight.
  RenderLockGuard lock(RenderLock);
  if (GameMode == ModeTempMovie) {
    // The movie menu keeps its first object.
    std::memset(MenuSlot, 0, sizeof MenuSlot);
    std::memset(&MenuObject[1], 0, sizeof(MenuObjectRecord) * (kMenuTableSize - 1));
  } else {
    LayerTable[LayerClickIcon].state = 0;
  }
  LayerTable[LayerParts].imageId = entry;
  LayerTable[LayerAnimeSheet].imageId = entry;
  RunMenuScript(entry, 0);
  return StepStop;
}

}  // namespace tsumugi
