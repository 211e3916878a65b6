// The keyboard, polled once per frame tick: click, skip, hide the window,
// page through the history, replay the voice, move the pointer over the
// options of a choice or the buttons of the confirmation box, ask to quit.
#pragma once

namespace tsumugi {

// Tests the keys in a fixed order; the first held key decides and the poll
// ends there. True when a key acted.
bool PollKeyboard();

}  // namespace tsumugi
