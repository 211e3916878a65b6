#pragma once

namespace tsumugi {

// The keyboard hook decides which keys reach the key table (and swallows the
// system keys in full screen).
void InstallKeyboardHook();
void RemoveKeyboardHook();

}  // namespace tsumugi
