// The five animation slots of the script animations.
#pragma once

namespace tsumugi {

// Main thread, once per frame tick: advances every running slot by time.
// Always true.
bool StepAnimeSlots();

}  // namespace tsumugi
