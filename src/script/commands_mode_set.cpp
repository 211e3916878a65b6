// SetMode: GameMode from the script, with what each mode needs to start.
#include <cstring>

#include "common/render_lock.h"
#include "script/commands_mode.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

constexpr int kFirstRollRecord = 16;

// The one-button panel of mode 12; it returns to `previous`.
void ShowModePanel(int32_t previous) {
  // The previous mode travels in imageId, where CommandEraseButton reads it back into GameMode.
  // The values follow the field order of LayerRecord, so a change to that order must be carried
  // over here.
  LayerTable[LayerModePanel] = {30, 30, 0, 200, 120, 30, 255, previous, LayerStateShown, 0};
}

}  // namespace

StepResult CommandSetMode(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  const int32_t mode = args.i[0];
  // Read before GameMode is overwritten, or the panel would return to its own mode.
  const int32_t previous = GameMode;
  GameMode = mode;
  // Hidden for every mode and before the switch, so that the button panel case can show it again.
  // A mode without a case of its own still gets this and the stored GameMode.
  LayerTable[LayerModePanel].state = 0;
  if (mode == ModeText)
    std::memset(&WindowLayoutTable[kFirstRollRecord], 0,
                sizeof(LayoutRecord) * (kWindowLayoutRecords - kFirstRollRecord));
  LayerTable[LayerClickIcon].state = 0;
  switch (mode) {
    case ModeTextFree:
    case ModeTextPlain:
      // Both free-running text modes end skipping, and they alone return StepStop.
      SkipMode = 0;
      return StepStop;
    case ModeMenu:
    case ModeMenuAlt:
    case ModeFlagMenu:
    case ModeCounterMenu:
    case ModeFlagMenuAlt:
    case ModeCrossMenuAlt:
    case ModeFullScreenMovie:
      ScriptRunning = 0;
      break;
    case ModeListMenu:
      LayerTable[LayerClickIcon].imageId = -1;
      ChoiceKeyIndex = -1;
      ScriptRunning = 0;
      LayerTable[LayerParts].state = LayerStateShown;
      break;
    case ModeListJump:
      // Unlike ModeListMenu, this leaves ScriptRunning alone, so the script is not halted here.
      LayerTable[LayerParts].state = LayerStateShown;
      break;
    case ModeButtonPanel:
      ShowModePanel(previous);
      break;
    case ModeCrossMenu:
      AutoMode = 0;
      SkipMode = 0;
      ScriptRunning = 0;
      break;
    case ModeCrossMenuJump:
      std::memset(MenuSlot, 0, sizeof MenuSlot);
      std::memset(MenuObject, 0, sizeof MenuObject);
      break;
    default:
      break;
  }
  return StepContinue;
}

}  // namespace tsumugi
