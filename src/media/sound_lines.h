// The ambient sound lines of a temp movie and the frame-counted script
// timers that run while it plays.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "media/ogg_decoder.h"
#include "platform/mixer.h"
#include "state/movies.h"

namespace tsumugi {

inline constexpr int kSoundLineVariants = 32;
inline constexpr int kSoundLineNameBytes = 48;

// One line: up to 32 sound entries of one archive, one of them playing.
struct SoundLineRecord {
  std::array<int32_t, kSoundLineVariants> variantIds{};
  char fileName[kSoundLineNameBytes] = {};
  int32_t playOnce = 0;  // 0: a direct line loops
  SoundBufferRef buffer;  // null while the line is silent
  int32_t state = 0;
  int32_t variantCount = 0;
  uint8_t direct = 0;  // 1: fileName is a raw-PCM archive; 0: an Ogg archive under snd\.
  int32_t lastVariant = 0;
};
extern std::array<SoundLineRecord, kSoundLineCount> SoundLines;

inline constexpr int32_t SoundLineModeLoop = 0;
inline constexpr int32_t SoundLineModeDrain = 1;
inline constexpr int32_t SoundLineModeDone = 2;
extern int32_t SoundLineMode;

// Every line's variants forgotten, the mode back to looping; the buffers
// are not touched. True.
bool ClearSoundLines();
// Variant `slot` of `line` is entry soundId of `name` (at most 47
// characters). A line or slot outside the table does nothing.
void AddSoundLineVariant(int32_t soundId, int32_t playOnce, int32_t line, int32_t slot,
                         std::string_view name, uint8_t direct);
// Plays one of the line's variants picked at random (never the one before
// twice in a row); a line of one variant plays it a single time. False
// while the line still has a buffer; true otherwise, also when nothing
// could be played.
bool StartSoundLine(int32_t line);

// Once per frame in the temp-movie mode while the temp movie is active:
// restarts the lines whose sound has stopped. Always true.
bool PollSoundLines();

// The JPEG-movie background wrapped to frame 0 in loop mode: one more loop;
// at the loop limit the script runs on from its first command count.
bool CountTempMovieLoop();

// The play cursor of the line's buffer; 0 without a buffer (or for a line
// outside the table).
int GetSoundLinePosition(int line);
// The line's state back to 0 (the end of a movie-script sound wait).
void ClearSoundLineState(int line);
// The line's buffer stopped and released, its state 0. True.
bool StopSoundLine(int line);
// Every line's buffer stopped, kept for its next start. True.
bool StopAllSoundLines();
// false: every line's buffer stopped; true: every line with a buffer muted
// when its switch is off and played on from where it stood. True.
bool PauseSoundLines(bool resume);
// SetVolume (hundredths of a decibel) on the line's buffer when it has one.
void SetSoundLineVolume(int line, int32_t volume);
// Every line with a buffer at the volume of its kind of sound, and played
// again. True.
bool ApplySoundLineVolumes();

}  // namespace tsumugi
