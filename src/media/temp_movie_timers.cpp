#include "media/temp_movie_timers.h"

#include "state/layers.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

constexpr int32_t kBackgroundLoopMode = 0x800;

// The counters come from saved games: count in unsigned arithmetic so that a
// counter at its limit wraps instead of overflowing.
int32_t Next(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u); }

}  // namespace

bool TickTempMovieState() {
  TempMovieStateRecord& timer = TempMovieState;
  if ((LayerTable[LayerBackground].state & kBackgroundLoopMode) != 0) {
    timer.frameInLoop = Next(timer.frameInLoop);
    if (timer.frameInLoop > timer.framesPerLoop) {
      timer.loopCounter = Next(timer.loopCounter);
      timer.frameInLoop = 1;
      if (timer.loopLimit != 0 && timer.loopCounter >= timer.loopLimit) {
        timer.active = 0;
      } else {
        SetScriptPosition(timer.jumpBack);
      }
    }
  } else {
    timer.waitCounter = Next(timer.waitCounter);
    if (timer.waitCounter >= timer.waitLength) {
      timer.active = 0;
      ScriptRunning = 0;
    }
  }
  return true;
}

}  // namespace tsumugi
