// The loaders: each reads one sound out of a sound archive into a new mixer
// buffer. They run on the main thread; each takes the archive already opened
// and closes it (the GameFile is moved in).
//
// The Ogg loaders decode the first page before they return and leave the
// rest to the channel's decode job. A malformed entry, a stream that is not
// Ogg Vorbis or a buffer that cannot be made leaves the channel empty.
//
// Mono buffers are 44,100 Hz 16-bit; their size is rounded up to whole frames.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "platform/mixer.h"

namespace tsumugi {

// Voice number `index` into VoiceBuffer (of the sound device), played once.
// The previous voice is stopped and its buffer released first.
void PlayVoice(int32_t index, GameFile file, int32_t volume);

// Opens data05.pkd itself; track `index` into BgmBuffer, played looping
// (muted when the music is off). False when nothing could be made to play.
bool PlayBgm(int32_t index, int32_t volume);

// Loads an effect through decoder slot `slot` (0-4) and returns its buffer,
// not played; null on failure. oldBuffer, when given, is stopped and let go
// of first; only this slot's decode job is ended.
SoundBufferRef LoadSeIntoSlot(int32_t index, GameFile file, int32_t volume,
                              SoundBufferRef oldBuffer, int slot);

// A sound line's buffer, fully decoded, not played; null on failure.
SoundBufferRef LoadSoundLineOgg(int32_t index, GameFile file, int32_t volume, int line);

// The raw PCM of entry `index` (a 16-byte-entry archive) in a buffer of its
// own; LoadPcmSoundRepeated writes it n times back to back (n >= 1). Null on
// failure.
SoundBufferRef LoadPcmSound(int32_t index, GameFile file);
SoundBufferRef LoadPcmSoundRepeated(int32_t index, GameFile file, int32_t n);

// The voice pan of the current message record as a mixer pan:
// 0 centre, 1 left, anything else right.
int32_t VoicePanOfMessage();

}  // namespace tsumugi
