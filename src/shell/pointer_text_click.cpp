/*
 * Handles a left click on the message text, branching on ClickWaitCount. With no wait pending, a
 * click on the fixed skip area of a shown button strip toggles skipping, and other clicks only cut
 * the running reveal or transition short. With a wait pending, each click takes one off the count,
 * and the one that reaches 0 archives the message and sets ScriptRunning.
 */
#include "shell/pointer_text_click.h"

#include <cstring>

#include "common/game_state.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "screen/transition.h"
#include "script/game_variables.h"
#include "script/message_record.h"
#include "script/scenario_archive.h"
#include "script/script_position.h"
#include "script/script_state.h"
#include "shell/game_commands.h"

namespace tsumugi {
namespace {

constexpr int kButtonStripRecord = LayerWindowButtons;  // record 16

bool ButtonsShown() { return LayerTable[kButtonStripRecord].state != 0; }

// The fixed skip area of the button strip, edges included.
bool InSkipArea(int px, int py) { return px >= 735 && px <= 799 && py >= 551 && py <= 571; }

}  // namespace

void FinishClickWait() {
  {
    RenderLockGuard lock(RenderLock);
    if (IsStoryArchiveSelected()) {
      // The checked store leaves columns beyond the table alone.
      SetReadTextAt(CurrentScriptNumber, MessageIndex, 1);
      // The unsigned addition avoids signed overflow: 2147483647 wraps to -2147483648. The step
      // has to follow the read mark, which belongs to the message just finished.
      MessageIndex = static_cast<int32_t>(static_cast<uint32_t>(MessageIndex) + 1u);
    }
    MessageRecord* records = MessageHistory.records;
    if (records[0].text[0] != 0 && LayerTable[LayerMessageText].state != 0)
      std::memmove(&records[1], &records[0], sizeof(MessageRecord) * (kHistoryRecords - 1));
    std::memset(&records[0], 0, sizeof(MessageRecord));
    SetHistoryPosition(0);
  }
  // Has to run before the flags are cleared, as it reads the voice bit from them.
  if ((ClickWaitFlags & ClickWaitVoicePlaysOn) == 0) StopSoundChannels(SoundStopVoice);
  ClickWaitFlags = 0;
  LayerTable[LayerClickIcon].state = 0;
  ScriptRunning = 1;
  AutoWaitStart = 0;
  AutoWaitDelay = 0;
}

bool TextModeClick(int px, int py) {
  if (ClickWaitCount <= 0) {
    if (ButtonsShown() && InSkipArea(px, py)) {
      FinishTransitionOnClick();
      SkipMode = SkipMode != 0 ? 0 : 1;
      AutoMode = 0;
      Os().FocusMainWindow();
      return true;
    }
    // A text still being revealed is shown whole, a running transition ends.
    FinishTransitionOnClick();
    return true;
  }
  ClickWaitCount -= 1;
  if (ClickWaitCount == 0) FinishClickWait();
  return true;
}

}  // namespace tsumugi
