// The one entry through which music, effects, voices and the system sounds
// are played, and the one that stops the voice and effect channels.
#pragma once

#include <cstdint>

namespace tsumugi {

// SoundKind: the first argument of PlayGameSound.
inline constexpr int32_t SoundKindBgm = 0;
inline constexpr int32_t SoundKindSe = 1;
inline constexpr int32_t SoundKindVoiceFixedBase = 2;  // + character 0-2
inline constexpr int32_t SoundKindExtraSe = 5;
inline constexpr int32_t SoundKindSeFixed = 6;
inline constexpr int32_t SoundKindVoiceBase = 7;  // + character
inline constexpr int32_t SoundKindSeSample = 0x1000;
inline constexpr int32_t SoundKindSysHover = 0x10000;
inline constexpr int32_t SoundKindSysClick = 0x20000;
inline constexpr int32_t SoundKindSysOpen = 0x40000;
inline constexpr int32_t SoundKindSysMenuHover = 0x80000;
inline constexpr int32_t SoundKindSysMenuClick = 0x100000;
inline constexpr int32_t SoundKindPcmRepeatBase = 0x1000000;  // + repeat count
inline constexpr int32_t SoundKindVoiceExBase = 0x10000000;   // + character

// SoundStopMask bits.
inline constexpr int32_t SoundStopVoice = 0x1;
inline constexpr int32_t SoundStopSeA = 0x2;
inline constexpr int32_t SoundStopSeB = 0x4;

// True when the sound was played, replayed or skipped because its switch
// is off; false only after a missing archive was reported. Main thread.
bool PlayGameSound(int32_t kind, int32_t index);
// Stops the channels of the mask. Always true.
bool StopSoundChannels(int32_t mask);

}  // namespace tsumugi
