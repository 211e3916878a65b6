#include "media/sound_lines.h"

#include "script/script_position.h"
#include "script/script_state.h"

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
