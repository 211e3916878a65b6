// The five animation slots of the script animations.
#pragma once

namespace tsumugi {

// Main thread, once per frame tick: advances every running slot by time.
// Always true.
bool StepAnimeSlots();
// The raw frames' read buffer (at shutdown).
void FreeAnimeSlotBuffers();

}  // namespace tsumugi
