// The arrow keys over the options of a choice.
#pragma once

namespace tsumugi::keys {

// Up (down false) or Down: moves the pointer to the next option of the
// choice on screen. False outside the choice modes.
bool MoveCursorToChoiceOption(bool down);

}  // namespace tsumugi::keys
