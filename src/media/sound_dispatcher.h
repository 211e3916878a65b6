// The one entry through which music, effects, voices and the system sounds
// are played, and the one that stops the voice and effect channels; the
// volume scales every channel uses.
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
inline constexpr int32_t SoundKindPcmRepeatBase = 0x1000000;  // + repeat count (bit 24)
inline constexpr int32_t SoundKindVoiceExBase = 0x10000000;   // + character (bit 28)

// The fixed voices have three characters; the based voices one per voice
// switch of the settings. A character outside plays nothing.
inline constexpr int kFixedVoiceCharacters = 3;
inline constexpr int kVoiceCharacters = 29;

// SoundStopMask bits, handled in this order: voice, effect channels 0-3,
// the extra effect, then the mute of effect channel 0.
inline constexpr int32_t SoundStopVoice = 0x1;
inline constexpr int32_t SoundStopSeA = 0x2;
inline constexpr int32_t SoundStopSeB = 0x4;
inline constexpr int32_t SoundStopSeC = 0x8;
inline constexpr int32_t SoundStopSeMute = 0x10;
inline constexpr int32_t SoundStopSeD = 0x20;
inline constexpr int32_t SoundStopExtraSe = 0x40;

// Volume scales: a VolumeLevel 0-20 of the settings in hundredths of a
// decibel. A level outside 0-20 (a damaged settings file) is held to the
// range so the result stays a volume the mixer takes.
constexpr int32_t ClampVolumeLevel(int32_t level) {
  return level < 0 ? 0 : level > 20 ? 20 : level;
}
constexpr int32_t SoundVolumeScale(int32_t level) { return (ClampVolumeLevel(level) - 20) * 150; }
constexpr int32_t VoiceVolumeScale(int32_t level) { return (ClampVolumeLevel(level) - 20) * 100; }
inline constexpr int32_t MuteVolume = -10000;

// True when the sound was played, replayed or skipped because its switch
// is off; false only after a missing archive was reported (QuitFlag set).
// Main thread.
bool PlayGameSound(int32_t kind, int32_t index);
// Stops the channels of the mask. Always true.
bool StopSoundChannels(int32_t mask);

}  // namespace tsumugi
