// The frame-counted script timers of a temp movie, counted once per script
// step while the movie plays as the background.
#pragma once

namespace tsumugi {

// Loop mode (LayerBackground state bit 0x800): counts a frame of the loop;
// past the frames per loop a loop is counted, and the script jumps back to
// the remembered position unless the loop limit was reached (the timer then
// ends). Wait mode (otherwise): counts the wait; at its length the timer
// ends and the script pauses. Always true.
bool TickTempMovieState();

}  // namespace tsumugi
