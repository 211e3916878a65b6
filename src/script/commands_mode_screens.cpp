// SetModeEx, SetCstMenuMode, SetQldDialog, SetButton and EraseButton: the
// screens a script opens itself and the mode panel's backgrounds.
#include <algorithm>

#include "common/render_lock.h"
#include "screen/picture_archives.h"
#include "script/commands_mode.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "system/confirm_box_open.h"
#include "system/mode_ex.h"

namespace tsumugi {
namespace {

constexpr int32_t kCustomMenuCoverSpeed = 2800;
constexpr int kQuickSaveNotice = 26;  // a window-button record: the quick-save notice
// The background of before the panel comes back at this speed, from the
// transition start the panel's last change left.
constexpr int32_t kPanelReturnSpeed = 4;

}  // namespace

StepResult CommandSetModeEx(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  const int32_t kind = args.i[0];
  if (kind != 0 && kind != 1) return StepContinue;
  if (args.i[1] != 0) LoadModeExDefinition(args.i[1]);
  if (kind == 0) {
    GameMode = ModeModeEx;
    ScriptRunning = 0;
  } else {
    GameMode = ModeModeExStill;
  }
  return StepContinue;
}

StepResult CommandSetCstMenuMode(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& opening = AuxLayerTable[AuxCustomMenuFade];
  opening.state = LayerStateFadeIn;
  opening.imageId = args.i[0];
  // The opening step then finds the cover complete at its next frame.
  TransitionStart = 0;
  LayerRecord& cover = LayerTable[LayerScreenFade];
  cover.speed = kCustomMenuCoverSpeed;
  cover.state = LayerStateShown;
  cover.alpha = 255;
  LayerTable[kQuickSaveNotice].alpha = 0;
  AuxLayerTable[AuxWindowGeometry].imageId = args.i[0];
  ClickWaitCount = 0;
  ScriptRunning = 0;
  SkipMode = 0;
  AutoMode = 0;
  return StepStop;
}

StepResult CommandSetQldDialog(const ScriptCommandArgs&) {
  OpenConfirmBox(ConfirmQuickLoad, 0);
  return StepStop;
}

StepResult CommandSetButton(const ScriptCommandArgs& args) {
  if (args.i[0] == 0) return StepContinue;
  RenderLockGuard lock(RenderLock);
  for (int k = 0; k < kScriptButtonEntries && args.i[k] != 0; ++k)
    ScriptButtonTable[k] = {args.i[k], 0, {0, 0, 0}};
  ReturnEntry = 0;
  return StepContinue;
}

StepResult CommandEraseButton(const ScriptCommandArgs&) {
  bool restore = false;
  {
    RenderLockGuard lock(RenderLock);
    std::fill(std::begin(ScriptButtonTable), std::end(ScriptButtonTable), ScriptButtonEntry{});
    GameMode = LayerTable[LayerModePanel].imageId;
    LayerTable[LayerModePanel].state = 0;
    restore = ReturnEntry != 0;
  }
  if (!restore) return StepContinue;
  // The loader takes the lock itself.
  LoadFullScreenPicture(TransitionPicture, 0, LayerTable[LayerBackground].imageId);
  RenderLockGuard lock(RenderLock);
  LayerRecord& second = LayerTable[LayerSecondBackground];
  second.state = LayerStatePanelChange;
  second.alpha = 0;
  second.speed = kPanelReturnSpeed;
  ReturnEntry = 0;
  WaitLayer = LayerSecondBackground;
  return StepContinue;
}

}  // namespace tsumugi
