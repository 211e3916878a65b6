// The two resets of the game state: the full one of start-up, `Reset`, the
// fast-forward and the return to the title, and the lighter one of `Release`.
#include <cstring>
#include <type_traits>

#include "common/render_lock.h"
#include "script/game_reset.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/sound.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

constexpr int kSkipIndicatorRecord = 17;

// Plain records and tables byte by byte (the history zone is too large for
// a temporary); records with member defaults by value.
template <class T>
void Zero(T& record) {
  if constexpr (std::is_trivial_v<T>)
    std::memset(&record, 0, sizeof record);
  else
    record = T{};
}

// What a script has been running on: where to come back to, which file a
// load is for, the last voice's character, the arrow-key option and the
// block reveal's pattern, and what the options screen gives back. The kept
// movie path of LoadMovie joins here with the movies.
void ClearScriptRunState() {
  SavedGameMode = 0;
  MessageIndex = 0;
  LastVoiceCharacter = 0;
  PendingLoadFile = 0;
  ReturnEntry = 0;
  OptionsReturnState = {};
  ChoiceKeyIndex = 0;
  BlockRevealKind = 0;
}

// The menu-script tables and the movie records both resets empty. The
// menu's roll-animation and link tables, the animation slots and the fake
// save point join here as they are built.
void ClearMenuAndMovieRecords() {
  Zero(MenuSlot);
  Zero(MenuObject);
  Zero(MenuObjectSlide);
  Zero(ModeFlagButton);
  Zero(JpegBackgroundState);
  Zero(TempMovieState);
}

// The script waits for nothing and runs the system script's next command.
void EndEveryWait() {
  ClickWaitCount = 0;
  SaveMenuClosed = 0;
  GameMode = ModeScriptOnly;
  WaitLayer = 0;
}

}  // namespace

bool ResetGameState() {
  RenderLockGuard lock(RenderLock);
  Zero(GameFlags);
  Zero(GameCounters);
  // LongCounters survive a reset.
  ClearScriptRunState();
  AutoMode = 0;
  SkipMode = 0;
  ScriptRunning = 1;
  LayerTable[kSkipIndicatorRecord].state = 0;
  MessageHistory.records[0].voice = 0;
  MessageHistory.records[0].voiceCharacter = 0;
  ClearMenuAndMovieRecords();
  Zero(MovieLoopState);
  LayerTable[LayerAnimeWait] = {};
  // The whole zone, by its own size: every record place, the current
  // message included.
  Zero(MessageHistory);
  EndEveryWait();
  LayerTable[26].state = 0;
  LayerTable[28].state = 0;
  LayerTable[29].state = 0;
  return true;
}

bool ReleaseMenuObjects() {
  RenderLockGuard lock(RenderLock);
  RefreshMenuState(MenuStateSkipOrAuto);
  // Keeps the game variables, AutoMode, SkipMode, the message history (only
  // the current record's voice goes) and the select-play state.
  ScriptRunning = 1;
  LayerTable[kSkipIndicatorRecord].state = 0;
  MessageHistory.records[0].voice = 0;
  ClearScriptRunState();
  ClearMenuAndMovieRecords();
  LayerTable[LayerAnimeWait] = {};
  EndEveryWait();
  return true;
}

}  // namespace tsumugi
