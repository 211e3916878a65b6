// The notice that the skip, auto or message state changed.
#pragma once

#include <cstdint>

namespace tsumugi {

inline constexpr int32_t MenuStateSkipOrAuto = 0x800;    // skip or auto toggled
inline constexpr int32_t MenuStateSkipEnded = 0x804;     // the script ended the skip
inline constexpr int32_t MenuStateMessageEnded = 0x54;   // a message ended or a load began
inline constexpr int32_t MenuStateSlotSaved = 0x200;     // a slot was saved

// The main window has no menu bar whose items would follow these states, so
// the notice changes nothing. Always true.
bool RefreshMenuState(int32_t bits);

}  // namespace tsumugi
