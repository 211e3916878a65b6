// MoveAll: the click wait that ends every message.
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_flow.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

// With the auto-wait option the voice's end starts the wait instead.
bool WaitsForVoice(const MessageRecord& message) {
  if (message.voice == 0 || UserSettings.AutoWait == 0) return false;
  const int32_t character = message.voiceCharacter;
  return character >= 0 && character < kVoiceChannels && UserSettings.VoiceOn[character] != 0;
}

}  // namespace

uint32_t AutoWaitDelayFor(int32_t autoRank, int32_t characters) {
  const int64_t n = characters;
  int64_t delay = 0;
  switch (autoRank) {
    case 1:
      delay = n <= 22 ? 1600 : 75 * n - 50;
      break;
    case 2:
      delay = n <= 22 ? 2400 : 125 * n - 350;
      break;
    default:
      delay = n <= 22 ? 800 : 25 * (n + 10);
      break;
  }
  return delay > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(delay);
}

bool IsClickIconMode(int32_t mode) {
  return mode == ModeText || mode == ModeTextFree || mode == ModeButtonPanel ||
         mode == ModeButtonPanelFree;
}

uint32_t MessageAutoWaitDelay() {
  return WaitsForVoice(MessageHistory.records[0])
             ? 0
             : AutoWaitDelayFor(UserSettings.AutoRank, LayerTable[LayerMessageText].height);
}

StepResult CommandMoveAll(const ScriptCommandArgs& args) {
  const int32_t clicks = args.i[0];
  const uint32_t now = Os().NowMs();
  ClickWaitCount = clicks;
  if (IsClickIconMode(GameMode)) {
    RenderLockGuard lock(RenderLock);
    LayerRecord& icon = LayerTable[LayerClickIcon];
    icon.height = ScreenWidth == 640 ? 24 : 32;
    icon.state = LayerStateShown;
    icon.imageId = static_cast<int32_t>(now);  // when it was shown, for its animation
  }
  AutoWaitDelay = MessageAutoWaitDelay();
  if (AutoWaitStart == 0) AutoWaitStart = now;
  ScriptRunning = 0;
  // A negative count would leave the script stopped with no click able to
  // count it down; it waits for nothing, as 0 does.
  if (clicks <= 0) {
    ScriptRunning = 1;
    ClickWaitCount = 0;
  }

  const bool skipping = SkipMode != 0 || Os().IsKeyDown(VkControl);
  if (!skipping) {
    if (args.i[1] != 0) ClickWaitFlags |= ClickWaitVoicePlaysOn;
    return StepClick;
  }
  if (GameMode == ModeTextFree) return StepClick;
  if (GameMode != ModeText) return StepStop;
  const bool unread = ReadTextAt(CurrentScriptNumber, MessageIndex) == 0;
  return unread && UserSettings.SkipReadTextOnly == 1 ? StepEndSkip : StepClick;
}

}  // namespace tsumugi
