#include "shell/keyboard_input.h"

namespace tsumugi {

// The key actions (click, skip, history, choice keys, quit) join here with
// the keyboard input; until then no key acts.
bool PollKeyboard() { return false; }

}  // namespace tsumugi
