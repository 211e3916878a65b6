// The sound device and its channels.
#pragma once

#include <cstdint>

namespace tsumugi {

// Opens the sound device; false ends start-up.
bool InitAudio();
void ShutdownAudio();

// Once per frame: the music fades. Always true.
bool UpdateAudioFades();
// Rewinds and plays the countdown tick of a timed choice. Always true.
bool PlayTickSound();

// The music fade state: BgmFadeOut while a fade-out runs, BgmFadeStopNow to
// end it at once.
inline constexpr int32_t BgmFadeOut = 0x1;
inline constexpr int32_t BgmFadeStopNow = 0x2;
extern int32_t BgmFadeFlags;

// Ends the music at once. True.
bool StopBgmChannel();

}  // namespace tsumugi
