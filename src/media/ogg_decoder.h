// The Ogg Vorbis decoders of the music, the voice, the sound lines and the
// effect slots.
#pragma once

namespace tsumugi {

// Clears the music decoder instance. True.
bool CloseBgmDecoder();

}  // namespace tsumugi
