// The voice of an older message played again: the history record the
// message window shows (Backspace, the voice buttons) or a voice the backlog
// names.
#pragma once

#include <cstdint>

namespace tsumugi {

// The voice of the MessageHistory record at HistoryPosition, with the music
// track 0 started first when no track is current. Nothing while the window
// buttons are locked or when the record has no voice. True.
bool ReplayHistoryVoice();
// Voice `index` of `character` through the character's own channel, with
// the same stop and music start. True.
bool ReplayCharacterVoice(int32_t character, int32_t index);

}  // namespace tsumugi
