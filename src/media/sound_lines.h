// The ambient sound lines of a temp movie and the frame-counted script
// timers that run while it plays.
#pragma once

#include <cstdint>

#include "script/script_position.h"

namespace tsumugi {

struct TempMovieStateRecord {
  uint8_t active;
  int32_t scriptIndex;
  int32_t line;
  int32_t waitCounter;
  int32_t waitLength;     // frames
  int32_t loopLimit;      // 0 endless
  int32_t loopCounter;
  int32_t frameInLoop;
  int32_t framesPerLoop;
  ScriptPosition jumpBack;
  int32_t returnFrame;
};
extern TempMovieStateRecord TempMovieState;

// Once per frame in the temp-movie mode while the temp movie is active:
// restarts the lines whose sound has stopped. Always true.
bool PollSoundLines();

// The JPEG-movie background wrapped to frame 0 in loop mode: one more loop;
// at the loop limit the script runs on from its first command count.
bool CountTempMovieLoop();

// The play cursor of the line's buffer; 0 without a buffer (or for a line
// outside the table).
int GetSoundLinePosition(int line);
// The line's state back to 0 (the end of a movie-script sound wait).
void ClearSoundLineState(int line);

}  // namespace tsumugi
