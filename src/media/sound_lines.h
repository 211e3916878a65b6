// The ambient sound lines of a temp movie and the frame-counted script
// timers that run while it plays.
#pragma once

#include <cstdint>

#include "state/movies.h"

namespace tsumugi {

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
// The line's buffer stopped and released, its state 0. True.
bool StopSoundLine(int line);
// Every line's buffer stopped, kept for its next start. True.
bool StopAllSoundLines();
// SetVolume (hundredths of a decibel) on the line's buffer when it has one.
void SetSoundLineVolume(int line, int32_t volume);
// Every line with a buffer at the volume of its kind of sound, and played
// again. True.
bool ApplySoundLineVolumes();

}  // namespace tsumugi
