// SDL key codes to the engine's virtual-key codes.
#pragma once

#include <cstdint>

namespace tsumugi {

// The VirtualKey of an SDL_Keycode; 0 for keys the engine has no code for.
// Both Ctrl, Shift and Alt keys give the one code of their kind.
int VirtualKeyFromSdlKeycode(int32_t keycode);

}  // namespace tsumugi
