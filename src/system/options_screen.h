// The options screen.
#pragma once

namespace tsumugi {

// Repaints the colour sample and the window pictures with the user
// WindowColor. True.
bool ApplyWindowColor();

}  // namespace tsumugi
