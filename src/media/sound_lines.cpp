#include "media/sound_lines.h"

#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"

namespace tsumugi {

// No line can have been started yet, so none has stopped to restart.
bool PollSoundLines() { return true; }

bool CountTempMovieLoop() {
  TempMovieState.loopCounter += 1;
  if (TempMovieState.loopCounter == TempMovieState.loopLimit) {
    CommandCounter = 0;
    ScriptRunning = 1;
  }
  return true;
}

}  // namespace tsumugi
