// SetWindowParts, SetWindowColor, SetWindowOption and EraseWindowOption: the
// window's picture parts, its colour and its option set.
#include <cstring>

#include "common/render_lock.h"
#include "script/commands_window.h"
#include "state/layers.h"
#include "state/menus.h"
#include "system/menu_scripts.h"
#include "system/user_settings.h"

namespace tsumugi {

// Returns StepStop whether or not the part was stored.
StepResult CommandSetWindowParts(const ScriptCommandArgs& args) {
  const int32_t index = args.i[6];
  // Only the table's own records take a part.
  if (index < 0 || index >= kMenuTableSize) return StepStop;
  RenderLockGuard lock(RenderLock);
  MenuObjectRecord& part = MenuObject[index];
  part.x = args.i[0];
  part.y = args.i[1];
  part.w = args.i[2];
  part.h = args.i[3];
  part.srcX = args.i[4];
  part.srcY = args.i[5];
  // Only the rectangle, the source and the kind are written; the record's other fields keep their
  // values.
  part.kind = MenuObjectPicture;
  return StepStop;
}

StepResult CommandSetWindowColor(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  SetDefaultWindowColor(args.i[0], args.i[1], args.i[2], args.i[3]);
  return StepContinue;
}

StepResult CommandSetWindowOption(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  // Both tables are emptied before the menu script runs, because clearing them afterwards would
  // wipe whatever it had set. Parts placed earlier by SetWindowParts are lost too, so that command
  // has to come after this one.
  std::memset(MenuObject, 0, sizeof MenuObject);
  std::memset(MenuSlot, 0, sizeof MenuSlot);
  RunMenuScript(args.i[0], 0);
  LayerTable[LayerWindowOption].state = LayerStateShown;
  // The option set's entry number is kept in the message window's own record.
  LayerTable[LayerMessageWindow].imageId = args.i[0];
  return StepContinue;
}

StepResult CommandEraseWindowOption(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  // Only the layer is hidden; the menu tables and the entry number in the window's imageId stay.
  LayerTable[LayerWindowOption].state = 0;
  return StepContinue;
}

}  // namespace tsumugi
