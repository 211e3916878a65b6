// The two resets of the game state: the full one of start-up, `Reset`, the
// fast-forward and the return to the title, and the lighter one of `Release`.
#include <cstring>

#include "common/render_lock.h"
#include "script/game_reset.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

constexpr int kSkipIndicatorRecord = 17;

void ClearRecord(int index) { LayerTable[index] = {}; }

// What both resets clear. The menu tables, animation slots, the message
// record and history, the movie and sound records join here as those
// subsystems are built.
void ClearRunStateCommon() {
  ScriptRunning = 1;
  MessageHistory.records[0].voice = 0;
  ModeFlagButton = {};
  LayerTable[kSkipIndicatorRecord].state = 0;
  ClearRecord(LayerAnimeWait);
  ClickWaitCount = 0;
  GameMode = ModeScriptOnly;
  WaitLayer = 0;
}

}  // namespace

bool ResetGameState() {
  RenderLockGuard lock(RenderLock);
  std::memset(GameFlags, 0, sizeof GameFlags);
  std::memset(GameCounters, 0, sizeof GameCounters);
  // LongCounters survive a reset.
  SavedGameMode = 0;
  MessageIndex = 0;
  AutoMode = 0;
  SkipMode = 0;
  ClearRunStateCommon();
  // The whole zone, by its own size: every record place, the current
  // message included.
  std::memset(&MessageHistory, 0, sizeof MessageHistory);
  LayerTable[26].state = 0;
  LayerTable[28].state = 0;
  LayerTable[29].state = 0;
  return true;
}

bool ReleaseMenuObjects() {
  RenderLockGuard lock(RenderLock);
  // Keeps the game variables, AutoMode, SkipMode and the message history
  // (only the current record's voice is cleared).
  ClearRunStateCommon();
  return true;
}

}  // namespace tsumugi
