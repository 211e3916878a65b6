// The keyboard hook: installed while the window is active, it decides for
// every key of the event pump whether it reaches the game. In full screen it
// swallows the system's task-switch keys, or answers them by leaving full
// screen in order first.
#pragma once

#include "platform/platform.h"

namespace tsumugi {

// Clears WindowsKeyLock and installs the hook (replacing one installed).
bool InstallKeyboardHook();
bool RemoveKeyboardHook();
// True swallows the key.
bool KeyboardHookProc(const PlatformEvent& keyEvent);

}  // namespace tsumugi
