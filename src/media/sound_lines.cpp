// The sound lines: their variants, the pick and the start of one, and the
// poll that restarts a line whose sound has ended.
#include "media/sound_lines.h"

#include <algorithm>
#include <string>

#include "common/random.h"
#include "media/sound_dispatcher.h"
#include "media/sound_loaders.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"

namespace tsumugi {

std::array<SoundLineRecord, kSoundLineCount> SoundLines{};
// Looping restarts ended lines; draining releases them and moves on to done once all are silent;
// in the done mode the poll does nothing.
int32_t SoundLineMode = SoundLineModeLoop;

namespace {

bool IsLine(int32_t line) { return line >= 0 && line < kSoundLineCount; }

// A streamed line's volume at its start and its switch: effects, music,
// effects, voice 0, voice 1.
struct LineSound {
  int32_t volume;
  bool on;
};
LineSound StreamedLineSound(int32_t line) {
  const UserSettingsRecord& s = UserSettings;
  switch (line) {
    case 1:
      return {VoiceVolumeScale(s.MusicLevel), s.MusicOn != 0};
    case 3:
      return {VoiceVolumeScale(s.VoiceLevel[0]), s.VoiceOn[0] != 0};
    case 4:
      return {VoiceVolumeScale(s.VoiceLevel[1]), s.VoiceOn[1] != 0};
    default:
      return {VoiceVolumeScale(s.EffectLevel), s.EffectOn != 0};
  }
}

void PlayDirect(SoundLineRecord& r, int32_t entry) {
  r.buffer = LoadPcmSound(entry, GameFile(r.fileName, "rb"));
  if (!r.buffer) return;
  r.buffer->SetVolume(SoundVolumeScale(UserSettings.EffectLevel));
  r.buffer->Play(r.playOnce == 0);
  if (UserSettings.EffectOn == 0) r.buffer->SetVolume(MuteVolume);
}

void PlayStreamed(SoundLineRecord& r, int32_t line, int32_t entry) {
  const std::string path = std::string("snd\\") + r.fileName;
  // The folder takes four characters, so 43 is the longest name that streams; 44 make 48 and the
  // line stays silent.
  if (path.size() >= kSoundLineNameBytes) return;
  GameFile file(path, "rb");
  if (!file) return;
  const LineSound sound = StreamedLineSound(line);
  r.buffer = LoadSoundLineOgg(entry, std::move(file), sound.volume, line);
  if (!r.buffer) return;
  if (!sound.on) r.buffer->SetVolume(MuteVolume);
  // Not looped even when playOnce is 0: the repeat comes from PollSoundLines, which picks a
  // variant anew.
  r.buffer->Play(false);
}

bool AllLinesSilent() {
  return std::all_of(SoundLines.begin(), SoundLines.end(),
                     [](const SoundLineRecord& r) { return !r.buffer; });
}

}  // namespace

// A line still sounding plays to its end; with its count at 0, the poll then releases it and
// StartSoundLine finds nothing to pick.
bool ClearSoundLines() {
  for (SoundLineRecord& r : SoundLines) {
    r.variantIds.fill(0);
    r.variantCount = 0;
    r.playOnce = 0;
    r.direct = 0;
  }
  SoundLineMode = SoundLineModeLoop;
  return true;
}

// The count grows by one per call whatever the slot, so slots must be filled from 0 without gaps
// or repeats, or the pick reaches unset ids. Name, playOnce and direct belong to the whole line:
// the last call decides them for every variant.
void AddSoundLineVariant(int32_t soundId, int32_t playOnce, int32_t line, int32_t slot,
                         std::string_view name, uint8_t direct) {
  if (!IsLine(line) || slot < 0 || slot >= kSoundLineVariants) return;
  SoundLineRecord& r = SoundLines[static_cast<size_t>(line)];
  r.variantIds[static_cast<size_t>(slot)] = soundId;
  r.playOnce = playOnce;
  r.state = 0;
  const size_t n = std::min(name.size(), static_cast<size_t>(kSoundLineNameBytes - 1));
  std::fill(std::begin(r.fileName), std::end(r.fileName), '\0');
  std::copy_n(name.begin(), n, r.fileName);
  r.direct = direct;
  // The pick indexes the variants by the count: it stays within them.
  r.variantCount = std::min(r.variantCount + 1, kSoundLineVariants);
}

bool StartSoundLine(int32_t line) {
  if (!IsLine(line)) return true;
  SoundLineRecord& r = SoundLines[static_cast<size_t>(line)];
  const int32_t n = r.variantCount;
  if (n <= 0) return true;
  if (r.buffer) return false;
  // With n = 4, a random 13 gives 13 / 4 = 3; if 3 was also the last pick, the next line wraps it
  // to 0. The check above keeps n from being zero.
  int32_t k = (Random15() / n) % n;
  if (k == r.lastVariant) k = (k + 1) % n;
  r.lastVariant = k;
  const int32_t entry = r.variantIds[static_cast<size_t>(k)];
  if (r.direct != 0)
    PlayDirect(r, entry);
  else
    PlayStreamed(r, line, entry);
  // Forgetting the only variant makes the poll's next start a no-op, so the line falls silent
  // after one play.
  if (r.variantCount == 1) r.variantCount = 0;
  return true;
}

bool PollSoundLines() {
  if (SoundLineMode == SoundLineModeLoop) {
    for (int line = 0; line < kSoundLineCount; ++line) {
      const SoundLineRecord& r = SoundLines[static_cast<size_t>(line)];
      if (!r.buffer || r.buffer->IsPlaying()) continue;
      // Must come before the start, which returns false while the line has a buffer.
      StopSoundLine(line);
      StartSoundLine(line);
    }
  } else if (SoundLineMode == SoundLineModeDrain) {
    // A cursor at 0 is taken as the end of the sound.
    for (int line = 0; line < kSoundLineCount; ++line)
      if (GetSoundLinePosition(line) == 0) StopSoundLine(line);
    if (AllLinesSilent()) {
      SoundLineMode = SoundLineModeDone;
      // Reached once per drain, since the mode has just left it.
      CommandCounter = 0;
      ScriptRunning = 1;
    }
  }
  return true;
}

bool CountTempMovieLoop() {
  TempMovieState.loopCounter += 1;
  // Tested for equality, so a limit of 3 releases the script on the third loop and not again on
  // the fourth.
  if (TempMovieState.loopCounter == TempMovieState.loopLimit) {
    CommandCounter = 0;
    ScriptRunning = 1;
  }
  return true;
}

}  // namespace tsumugi
