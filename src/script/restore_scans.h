// The looks back into the script text after a saved game has been loaded
// into a choice: the last voice, the speaker's name and the message shown
// with the choice are rebuilt from the commands before ScriptPointer. They
// only read the script text; what they do not find is left as it was.
#pragma once

namespace tsumugi {

// The nearest SetCVEx at or before ScriptPointer gives history record 1 its
// voice number, voice character and pan (its first three integers).
void RestoreVoiceFromLastSetCVEx();

// Shifts the history by one, shows the speaker of the nearest SetNameWindow
// (the one before it becomes the pending history name) and redraws the text
// of the nearest SetMessage, all shown, into record 0, record 1 and the
// choice's copy.
void RestoreMessageAfterLoad();

}  // namespace tsumugi
