// The left click of the text modes (0, 1 and the plain text mode 22) at a
// point in game coordinates: it cuts a transition or the text reveal short,
// or counts down the click wait and, at its last click, archives the message
// and lets the script run on.
#pragma once

namespace tsumugi {

// The message-window buttons are not handled here yet: every click on a
// pending wait counts. Always true.
bool TextModeClick(int px, int py);

// The last click of a click wait: the message marked read (story archive
// only), archived in the history when it has text on screen, record 0
// cleared, the voice stopped unless the wait let it go on, the click icon
// hidden and the script running again.
void FinishClickWait();

}  // namespace tsumugi
