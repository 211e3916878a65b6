// The sound device and its fixed set of channels: music, voice, four rotating
// effect channels, the extra effect, five system sounds and the tick sound.
//
// Each channel holds one mixer buffer with a whole sound (null while the
// channel is empty). The loaders fill the channels and the dispatcher starts
// them; everything here runs on the main thread, beside the decode jobs.
#pragma once

#include <array>
#include <cstdint>

#include "platform/mixer.h"

namespace tsumugi {

inline constexpr int kSeChannelCount = 4;
inline constexpr int kSystemSoundCount = 5;

// The formats of the channels' buffers: 44.1 kHz 16-bit, mono except the
// music.
inline constexpr PcmFormat kMonoSoundFormat{44100, 1, 16};
inline constexpr PcmFormat kBgmSoundFormat{44100, 2, 16};
// A mono channel's buffer holds the decoded size and this many more bytes.
inline constexpr uint32_t kMonoBufferSpareBytes = 16;

// ---- the channel set ----
extern SoundBufferRef BgmBuffer;
extern SoundBufferRef VoiceBuffer;
extern std::array<SoundBufferRef, kSeChannelCount> SeChannels;
extern SoundBufferRef ExtraSeBuffer;
// System sounds 1-5 at indices 0-4: hover, click, open, menu hover, menu
// click.
extern std::array<SoundBufferRef, kSystemSoundCount> SystemSoundBuffers;
extern SoundBufferRef TickSoundBuffer;

// ---- channel bookkeeping ----
extern int32_t SeRotationIndex;    // 0-3: the effect channel of the next effect
extern int32_t LastSeSampleIndex;  // entry last loaded by the options screen's sample

// Opens the sound device and preloads the system sounds; false (after one
// line on stderr) when no sound device can be opened, which ends start-up.
bool InitAudio();
// Ends every decode job, releases every channel and closes the device.
void ShutdownAudio();

// Ends the music at once: its decode job, compressed copy, buffer, decoder.
// True.
bool StopBgmChannel();
// Starts the fade clock; returns the time.
uint32_t MarkBgmFadeStart();
// Once per frame: the music fade-out and the deferred stop. True.
bool UpdateAudioFades();

// SetVolume on the music when it exists. True.
bool SetBgmBufferVolume(int32_t volumeMb);
// While a slider moves: 0 music, 1 effect channel 0, 2 the voice; others do
// nothing. True.
bool SetChannelVolume(int32_t target, int32_t level);
// The window lost (false) or gained (true) the focus.
void MuteBgmWhileInactive(bool active);
int32_t GetNextSeChannel();

// Rewinds and plays the countdown tick at the effect level, whatever the
// effects switch says. True.
bool PlayTickSound();
// Loads the tick sound (entry 13 of data04.pkd) once. True.
bool LoadTickSound();

void ForgetLastVoice();
void ForgetLastVoiceEx();

// Reloads system sounds 1-3 from data04.pkd and empties 4-5. True.
bool LoadSystemSounds(const int32_t ids[3]);
// Loads system sounds 4 (hover) and 5 (click) of a custom menu. True.
bool LoadCustomMenuSounds(int32_t hoverId, int32_t clickId);

}  // namespace tsumugi
