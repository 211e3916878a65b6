// PollKeyboard: the keys tested in a fixed order, the first held one decides.
// Keys that must act once per press share one latch, set again only in a
// frame where none of the polled keys is held; Enter repeats on its own
// counter while held in the text modes.
#include "shell/keyboard_input.h"

#include <cstdint>

#include "common/render_lock.h"
#include "media/voice_replay.h"
#include "platform/platform.h"
#include "shell/keyboard_input_internal.h"
#include "shell/pointer_input.h"
#include "shell/pointer_input_internal.h"
#include "state/choices.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "system/confirm_box.h"
#include "system/confirm_box_open.h"
#include "system/game_commands.h"

namespace tsumugi {
namespace {

// Frames between two clicks of a held Enter.
constexpr int32_t kEnterRepeatFrames = 8;

uint8_t keyLatch = 1;
int32_t enterRepeatCounter = 4;

bool Held(int key) { return Os().IsKeyDown(key); }

// True once per press of a latched key.
bool TakeLatch() {
  if (keyLatch == 0) return false;
  keyLatch = 0;
  return true;
}

bool IsTextMode(int32_t mode) {
  return mode == ModeText || mode == ModeTextFree || mode == ModeTextPlain;
}

bool IsFreeChoiceMode(int32_t mode) {
  return (mode >= ModeChoice2 && mode <= ModeChoice4) || mode == ModeChoiceWindow ||
         (mode >= ModeChoice2Free && mode <= ModeChoice4Free);
}

bool ClickAtPointer() { return HandleLeftClick(MousePosition.x, MousePosition.y); }

bool EnterKey() {
  if (enterRepeatCounter > 0) return false;
  enterRepeatCounter = kEnterRepeatFrames;
  if (IsTextMode(GameMode)) {
    if (SkipMode != 0) {
      SkipMode = 0;
      return true;
    }
    ClickAtPointer();
    return true;
  }
  // Outside the text modes one press clicks once: the key must go up first.
  if (EnterKeyReleased == 0) return false;
  EnterKeyReleased = 0;
  ClickAtPointer();
  return true;
}

bool CtrlKey() {
  switch (GameMode) {
    case ModeText:
      // Unread story text is not passed over when only read text may be.
      if (IsStoryArchiveSelected() && CallFrame.InCall == 0 &&
          pointer::SkipHeldBackByUnreadText())
        return false;
      return AdvanceByClick();
    case ModeTextFree:
    case ModeButtonPanel:
    case ModeButtonPanelFree:
    case ModeTextPlain:
    case ModeWaitClick:
    case ModeTimedWait:
      return AdvanceByClick();
    case ModeTelop:
      if (LayerTable[LayerTelop].srcX != 0) return false;
      return AdvanceByClick();
    default:
      return false;
  }
}

bool EscapeKey() {
  if (GameMode == ModeConfirm || Os().IsMinimized()) return false;
  ChoiceKeyIndex = -1;
  return OpenConfirmBox(ConfirmQuitGame, 0);
}

bool WindowComesBackTo(int32_t mode) {
  return mode <= ModeTextFree || IsFreeChoiceMode(mode);
}

bool SpaceKey() {
  if (!TakeLatch()) return false;
  SkipMode = 0;
  const int32_t mode = GameMode;
  if (mode == ModeWindowHidden) {
    if (WindowComesBackTo(SavedGameMode)) GameMode = SavedGameMode;
    return true;
  }
  const bool textWaiting = (mode == ModeText || mode == ModeTextFree) && ClickWaitCount != 0 &&
                           pointer::WindowShown();
  if (textWaiting || IsFreeChoiceMode(mode)) {
    RenderLockGuard lock(RenderLock);
    SavedGameMode = mode;
    GameMode = ModeWindowHidden;
  }
  return true;
}

bool BackspaceKey() {
  if (!TakeLatch()) return false;
  const int32_t mode = GameMode;
  const bool replays = mode <= ModeTextFree || mode == ModeHistoryView ||
                       (mode >= ModeChoice2 && mode <= ModeChoice4) ||
                       (mode >= ModeChoice2Free && mode <= ModeChoice4Free);
  if (!replays || SkipMode != 0) return true;
  return ReplayHistoryVoice();
}

bool ArrowKey(bool down) {
  if (!TakeLatch()) return false;
  return keys::MoveCursorToChoiceOption(down);
}

bool ConfirmArrowKey(bool right) {
  enterRepeatCounter = 0;
  if (GameMode != ModeConfirm) return false;
  return MoveCursorToConfirmButton(right);
}

}  // namespace

bool PollKeyboard() {
  --enterRepeatCounter;
  if (Held(VkReturn)) return EnterKey();
  if (Held(VkControl)) return CtrlKey();
  if (Held(VkEscape)) return EscapeKey();
  if (Held(VkF1)) return false;  // held back from every key below
  if (Held(VkSpace)) return SpaceKey();
  if (Held(VkPrior)) return TakeLatch() && RunGameCommand(CommandHistoryBack);
  if (Held(VkNext)) return TakeLatch() && RunGameCommand(CommandHistoryForward);
  if (Held(VkBack)) return BackspaceKey();
  if (Held(VkUp) || Held(VkDown)) {
    if (GameMode == ModeConfirm) return false;
    return ArrowKey(!Held(VkUp));
  }
  if (Held(VkLeft)) return ConfirmArrowKey(false);
  if (Held(VkRight)) return ConfirmArrowKey(true);
  if (Held('W')) {
    enterRepeatCounter = 0;
    return false;
  }
  if (Held('E')) {
    TakeLatch();
    return false;
  }
  keyLatch = 1;
  enterRepeatCounter = 0;
  return false;
}

}  // namespace tsumugi
