// MoveAllEx, MoveAllB, EraseRoll, LogReset, WriteLogFile, ViewMode and View:
// the click waits that go with a movie background, the history and the
// scene viewer's marks.
#include <algorithm>
#include <limits>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_flow.h"
#include "script/commands_mode.h"
#include "script/scene_viewer.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

constexpr int32_t kBlankBackground = 8;
constexpr int32_t kMovieClickIconHeight = 24;

// Leaves alpha untouched, so a caller that needs the icon opaque must set that itself, as
// CommandMoveAllEx does.
void ShowClickIcon(uint32_t now) {
  LayerRecord& icon = LayerTable[LayerClickIcon];
  icon.height = kMovieClickIconHeight;
  icon.state = LayerStateShown;
  icon.imageId = static_cast<int32_t>(now);  // when it was shown, for its animation
}

}  // namespace

// The click count goes both to the movie state, with its counter restarted, and to ClickWaitCount.
// The script is halted whatever the count is, with no early release as in CommandMoveAllB.
StepResult CommandMoveAllEx(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  const int32_t clicks = args.i[0];
  LayerRecord& background = LayerTable[LayerBackground];
  background.state = LayerStateMovieWait;
  background.speed = 0;
  LayerTable[LayerParts].state = LayerStateShown;
  TempMovieState.waitLength = clicks;
  TempMovieState.waitCounter = 0;
  TempMovieState.active = 1;
  ScriptRunning = 0;
  ClickWaitCount = clicks;
  ShowClickIcon(Os().NowMs());
  LayerTable[LayerClickIcon].alpha = 255;
  return StepStop;
}

StepResult CommandMoveAllB(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  const uint32_t now = Os().NowMs();
  // Kept before the counter is changed below, or the original value would be lost.
  ClickWaitResumeCounter = CommandCounter;
  // A saved game stores the adjusted count; it stays a 32-bit count.
  const int64_t adjusted = int64_t{CommandCounter} + 1 - args.i[1];
  // With a counter of 120 and an argument of 5 the result is 116. The sum is made in 64 bits and
  // clamped, so extreme arguments stop at the 32-bit limits and do not wrap.
  CommandCounter = static_cast<int32_t>(std::clamp<int64_t>(
      adjusted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const int32_t clicks = args.i[0];
  ClickWaitCount = clicks;
  LayerTable[LayerBackground].imageId = kBlankBackground;
  TempMovieState.active = 1;
  if (IsClickIconMode(GameMode)) ShowClickIcon(now);
  AutoWaitDelay = MessageAutoWaitDelay();
  // Zero means that no automatic wait has begun. One already running keeps its start, so this
  // command does not lengthen it.
  if (AutoWaitStart == 0) AutoWaitStart = now;
  ScriptRunning = 0;
  // A negative count could never be clicked down: it waits for nothing.
  if (clicks <= 0) {
    // Takes back the halt just set. The adjusted counter, the background and the active movie
    // state stay changed even then.
    ScriptRunning = 1;
    ClickWaitCount = 0;
  }
  return StepContinue;
}

StepResult CommandEraseRoll(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerClickIcon].state = 0;
  LayerTable[LayerClickIcon].alpha = 0;
  return StepContinue;
}

StepResult CommandLogReset(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  // Empties record 0 too, so a speaker or voice set for the coming message is lost and must be set
  // after this command.
  MessageHistory = {};
  return StepStop;
}

StepResult CommandWriteLogFile(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  MessageRecord& current = MessageHistory.records[0];
  // CommandSetMessage carries both fields over when it empties the record, so this may run before
  // the message it belongs to.
  current.voice = args.i[0];
  current.soundEffect = args.i[1];
  return StepStop;
}

StepResult CommandViewMode(const ScriptCommandArgs& args) {
  // The first argument matters only when the index is built; clearing ignores it.
  if (args.i[1] != 0)
    BuildViewIndex(args.i[0]);
  else
    ClearSceneViewer();
  return StepStop;
}

StepResult CommandView(const ScriptCommandArgs& args) {
  SetCurrentView(args.i[0]);
  return StepStop;
}

}  // namespace tsumugi
