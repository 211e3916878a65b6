#include "shell/keyboard_hook.h"

namespace tsumugi {

// Every key reaches the key table as the event pump fills it; no key is
// swallowed yet.
void InstallKeyboardHook() {}
void RemoveKeyboardHook() {}

}  // namespace tsumugi
