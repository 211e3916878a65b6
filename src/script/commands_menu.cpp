// Menu scripts run from the scripts, and the menu bar of the return jump.
#include <cstring>
#include <string_view>

#include "common/random.h"
#include "common/render_lock.h"
#include "script/commands_menu.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"
#include "system/confirm_box.h"
#include "system/menu_scripts.h"

namespace tsumugi {
namespace {

// "ＳＰＥＣＩＡＬ" in CP932.
constexpr std::string_view kSpecialMenubar =
    "\x82\x72\x82\x6f\x82\x64\x82\x62\x82\x68\x82\x60\x82\x6b";
constexpr int32_t kRandomRange = 32767;

void ClearMenuTables() {
  std::memset(MenuSlot, 0, sizeof MenuSlot);
  std::memset(MenuObject, 0, sizeof MenuObject);
}

// Over the temp movie the first object stays; elsewhere the shared hover
// highlight goes off.
void PrepareMenu() {
  if (GameMode == ModeTempMovie) {
    std::memset(MenuSlot, 0, sizeof MenuSlot);
    std::memset(&MenuObject[1], 0, sizeof MenuObject - sizeof MenuObject[0]);
  } else {
    LayerTable[LayerClickIcon].state = 0;
  }
}

void RunMenu(int32_t pictureEntry, int32_t entry) {
  RenderLockGuard lock(RenderLock);
  PrepareMenu();
  LayerTable[LayerParts].imageId = pictureEntry;
  LayerTable[LayerAnimeSheet].imageId = pictureEntry;
  RunMenuScript(entry, 0);
}

}  // namespace

int32_t RandomMenuEntry(int32_t first, int32_t last, int r) {
  // In 64 bits: the span of two script integers times 32767 overflows 32.
  const int64_t span = static_cast<int64_t>(last) - first;
  return static_cast<int32_t>(first + static_cast<int64_t>(r) * span / kRandomRange);
}

StepResult CommandSetMenu(const ScriptCommandArgs& args) {
  RunMenu(args.i[0], args.i[0]);
  return StepStop;
}

StepResult CommandResetMenu(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerClickIcon].state = 0;
  ClearMenuTables();
  return StepContinue;
}

StepResult CommandSetRandMenu(const ScriptCommandArgs& args) {
  // The pictures stay those of the first entry, whichever entry runs.
  RunMenu(args.i[0], RandomMenuEntry(args.i[0], args.i[1], Random15()));
  return StepStop;
}

StepResult CommandCloseSaveMenu(const ScriptCommandArgs&) {
  SaveMenuClosed = 1;
  return StepStop;
}

StepResult CommandOpenSaveMenu(const ScriptCommandArgs&) {
  SaveMenuClosed = 0;
  return StepStop;
}

StepResult CommandSetMenubar(const ScriptCommandArgs& args) {
  SaveMenuClosed = 1;
  ReturnEntry = args.i[0];
  SetSpecialMenubarFlag(std::string_view(args.s[0]) == kSpecialMenubar);
  return StepContinue;
}

StepResult CommandEraseMenubar(const ScriptCommandArgs&) {
  SaveMenuClosed = 0;
  ReturnEntry = 1;
  SetSpecialMenubarFlag(false);
  return StepContinue;
}

}  // namespace tsumugi
