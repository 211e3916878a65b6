// The keyboard, polled once per frame tick.
#pragma once

namespace tsumugi {

// True when a key acted.
bool PollKeyboard();

}  // namespace tsumugi
