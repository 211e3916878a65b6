// The sound lines' buffers: stopped, paused, read and set to the levels of
// the settings.
#include "media/sound_dispatcher.h"
#include "media/sound_lines.h"
#include "state/settings.h"

namespace tsumugi {
namespace {

// Gives null for a number outside the table, which the functions below that take a line number
// treat as nothing to do.
SoundLineRecord* Line(int line) {
  return line >= 0 && line < kSoundLineCount ? &SoundLines[static_cast<size_t>(line)] : nullptr;
}

// Lines 0, 3 and 4 follow the effects, voice 0 and voice 1; lines 1 and 2
// keep the volume they started with.
bool FollowsItsSwitch(int line, bool& on, int32_t& level) {
  const UserSettingsRecord& s = UserSettings;
  switch (line) {
    case 0:
      on = s.EffectOn != 0;
      level = s.EffectLevel;
      return true;
    case 3:
    case 4:
      on = s.VoiceOn[line - 3] != 0;
      level = s.VoiceLevel[line - 3];
      return true;
    default:
      // on and level stay untouched here, so a caller may rely on them only after a true result.
      return false;
  }
}

}  // namespace

int GetSoundLinePosition(int line) {
  const SoundLineRecord* r = Line(line);
  return r != nullptr && r->buffer ? static_cast<int>(r->buffer->Position()) : 0;
}

void ClearSoundLineState(int line) {
  if (SoundLineRecord* r = Line(line)) r->state = 0;
}

// The variants and the last pick survive, so the line can be started again; StartSoundLine refuses
// a line for as long as it holds a buffer.
bool StopSoundLine(int line) {
  SoundLineRecord* r = Line(line);
  if (r == nullptr) return true;
  if (r->buffer) {
    r->buffer->Stop();
    r->buffer.reset();
  }
  r->state = 0;
  return true;
}

// The buffers stay in place, so StartSoundLine still refuses these lines, and PollSoundLines in
// loop mode replaces whichever it finds no longer playing.
bool StopAllSoundLines() {
  for (SoundLineRecord& r : SoundLines)
    if (r.buffer) r.buffer->Stop();
  return true;
}

bool PauseSoundLines(bool resume) {
  for (int line = 0; line < kSoundLineCount; ++line) {
    SoundLineRecord& r = SoundLines[static_cast<size_t>(line)];
    if (!r.buffer) continue;
    if (!resume) {
      r.buffer->Stop();
      continue;
    }
    const uint32_t position = r.buffer->Position();
    bool on = true;
    int32_t level = 0;
    if (FollowsItsSwitch(line, on, level) && !on) r.buffer->SetVolume(MuteVolume);
    // A cursor at 0 counts as nothing to resume, so such a line stays stopped.
    if (position != 0) r.buffer->Play(false);
  }
  return true;
}

void SetSoundLineVolume(int line, int32_t volume) {
  SoundLineRecord* r = Line(line);
  if (r != nullptr && r->buffer) r->buffer->SetVolume(volume);
}

bool ApplySoundLineVolumes() {
  for (int line = 0; line < kSoundLineCount; ++line) {
    SoundLineRecord& r = SoundLines[static_cast<size_t>(line)];
    if (!r.buffer) continue;
    bool on = true;
    int32_t level = 0;
    if (FollowsItsSwitch(line, on, level))
      r.buffer->SetVolume(on ? SoundVolumeScale(level) : MuteVolume);
    r.buffer->Play(r.playOnce == 0);
  }
  return true;
}

}  // namespace tsumugi
