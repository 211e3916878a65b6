// PlayGameSound: picks the archive, the channel and the volume of a sound
// kind, then loads, replays or skips it.
#include "media/sound_dispatcher.h"

#include <cstdio>
#include <string>
#include <utility>

#include "common/missing_file.h"
#include "media/decode_jobs.h"
#include "media/sound_device.h"
#include "media/sound_loaders.h"
#include "platform/files.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi {
namespace {

constexpr const char* kBgmArchive = "data05.pkd";
constexpr const char* kSeArchive = "data04.pkd";
constexpr int kExtraSeSlot = 4;

// The stop bit of each rotating effect channel.
constexpr int32_t kSeChannelStopBits[kSeChannelCount] = {SoundStopSeA, SoundStopSeB, SoundStopSeC,
                                                         SoundStopSeD};

int32_t EffectVolume() { return SoundVolumeScale(UserSettings.EffectLevel); }
bool EffectsOn() { return UserSettings.EffectOn != 0; }
bool VoiceOn(int c) { return UserSettings.VoiceOn[c] != 0; }
int32_t VoiceVolume(int c) { return VoiceVolumeScale(UserSettings.VoiceLevel[c]); }

// Opens an archive "rb"; a missing one is reported (QuitFlag, the box).
bool OpenArchive(const std::string& path, uint32_t missingCode, GameFile& file) {
  file = GameFile(path, "rb");
  if (!file) return MissingFileError(missingCode);
  return true;
}

// Rewinds a kept sound and plays it again at the given volume.
void Replay(SoundBuffer& buffer, int32_t volume) {
  buffer.Stop();
  buffer.SetPosition(0);
  buffer.SetVolume(volume);
  buffer.Play(false);
}

// A freshly loaded effect: its volume, and a one-shot start when asked.
void StartEffect(const SoundBufferRef& buffer, int32_t volume, bool play) {
  if (!buffer) return;
  buffer->SetVolume(volume);
  if (play) buffer->Play(false);
}

bool PlayBgmKind(int32_t index) {
  BgmRunFlag.store(1);
  {
    GameFile probe;
    if (!OpenArchive(kBgmArchive, MissingBgmArchive, probe)) return false;
  }
  PlayBgm(index, SoundVolumeScale(UserSettings.MusicLevel));
  return true;
}

bool PlaySeKind(int32_t index) {
  GameFile file;
  if (!OpenArchive(kSeArchive, MissingSeArchive, file)) return false;
  // The index is the program's own, but keep it a channel whatever it holds.
  const int k = ((SeRotationIndex % kSeChannelCount) + kSeChannelCount) % kSeChannelCount;
  StopSoundChannels(kSeChannelStopBits[k]);
  SeChannels[k] = LoadSeIntoSlot(index, std::move(file), EffectVolume(), nullptr, k);
  StartEffect(SeChannels[k], EffectVolume(), EffectsOn());
  // The rotation goes on whether or not anything played.
  SeRotationIndex = (k + 1) % kSeChannelCount;
  return true;
}

bool PlayFixedVoiceKind(int c, int32_t index) {
  static constexpr const char* kArchives[kFixedVoiceCharacters] = {
      "Snd\\data00.pkd", "Snd\\data01.pkd", "Snd\\data02.pkd"};
  static constexpr uint32_t kCodes[kFixedVoiceCharacters] = {
      MissingVoiceArchiveA, MissingVoiceArchiveB, MissingVoiceArchiveC};
  if (VoiceBuffer) StopSoundChannels(SoundStopVoice);
  VoiceRunFlag.store(1);
  GameFile file;
  if (!OpenArchive(kArchives[c], kCodes[c], file)) return false;
  if (VoiceOn(c)) PlayVoice(index, std::move(file), VoiceVolume(c));
  LastVoiceCharacter = c;
  return true;
}

bool PlayExtraSeKind(int32_t index) {
  GameFile file;
  if (!OpenArchive(kSeArchive, MissingSeArchive, file)) return false;
  StopSoundChannels(SoundStopExtraSe);
  ExtraSeBuffer = LoadSeIntoSlot(index, std::move(file), EffectVolume(), nullptr, kExtraSeSlot);
  StartEffect(ExtraSeBuffer, EffectVolume(), EffectsOn());
  return true;
}

// The volume of the fixed and repeated effects, which always play.
int32_t EffectOrMuteVolume() { return EffectsOn() ? EffectVolume() : MuteVolume; }

bool PlaySeFixedKind(int32_t index) {
  GameFile file;
  if (!OpenArchive(kSeArchive, MissingSeArchive, file)) return false;
  // The loader stops and lets go of the old channel-0 buffer; a decode job
  // still filling it keeps it alive until that job ends.
  SoundBufferRef old = std::move(SeChannels[0]);
  SeChannels[0] =
      LoadSeIntoSlot(index, std::move(file), EffectVolume(), std::move(old), kExtraSeSlot);
  StartEffect(SeChannels[0], EffectOrMuteVolume(), true);
  return true;
}

bool PlayPcmRepeatKind(int32_t repeat, int32_t index) {
  GameFile file;
  if (!OpenArchive(kSeArchive, MissingSeArchive, file)) return false;
  if (SeChannels[0]) {
    // Stopped first: a job that still fills it may keep it alive a while.
    SeChannels[0]->Stop();
    SeChannels[0].reset();
  }
  SeChannels[0] = LoadPcmSoundRepeated(index, std::move(file), repeat);
  StartEffect(SeChannels[0], EffectOrMuteVolume(), true);
  return true;
}

// The shared tail of the based and extended voices.
bool PlayNumberedVoice(int c, int32_t index) {
  char path[256];
  std::snprintf(path, sizeof path, "snd\\data%.2d.pkd", c);
  VoiceRunFlag.store(1);
  GameFile file;
  if (!OpenArchive(path, MissingVoiceArchiveC, file)) return false;
  // With the voice off nothing plays and a running voice goes on.
  if (VoiceOn(c)) PlayVoice(index, std::move(file), VoiceVolume(c));
  LastVoiceCharacter = c;
  return true;
}

bool PlayVoiceExKind(int c, int32_t index) {
  if (index == LastVoiceExIndex && VoiceBuffer) {
    Replay(*VoiceBuffer, VoiceVolume(c));
    return true;
  }
  LastVoiceExIndex = index;
  return PlayNumberedVoice(c, index);
}

bool PlayVoiceBaseKind(int c, int32_t index) {
  if (index == LastVoiceIndex && c == LastVoiceKeyCharacter && VoiceBuffer) {
    Replay(*VoiceBuffer, VoiceVolume(c));
    return true;
  }
  LastVoiceIndex = index;
  LastVoiceKeyCharacter = c;
  return PlayNumberedVoice(c, index);
}

void PlaySystemKind(int sound) {
  const SoundBufferRef& buffer = SystemSoundBuffers[sound];
  if (EffectsOn() && buffer) Replay(*buffer, EffectVolume());
}

bool PlaySeSampleKind(int32_t index) {
  if (!EffectsOn()) return true;
  if (ExtraSeBuffer && index == LastSeSampleIndex) {
    Replay(*ExtraSeBuffer, EffectVolume());
    return true;
  }
  GameFile file;
  if (!OpenArchive(kSeArchive, MissingSeArchive, file)) return false;
  LastSeSampleIndex = index;
  StopSoundChannels(SoundStopExtraSe);
  ExtraSeBuffer = LoadSeIntoSlot(index, std::move(file), EffectVolume(), nullptr, kExtraSeSlot);
  StartEffect(ExtraSeBuffer, EffectVolume(), true);
  return true;
}

// A voice character the settings have no switch for plays nothing.
bool VoiceCharacterKnown(int64_t c) { return c >= 0 && c < kVoiceCharacters; }

}  // namespace

bool PlayGameSound(int32_t kind, int32_t index) {
  switch (kind) {
    case SoundKindBgm: return PlayBgmKind(index);
    case SoundKindSe: return PlaySeKind(index);
    case SoundKindVoiceFixedBase + 0:
    case SoundKindVoiceFixedBase + 1:
    case SoundKindVoiceFixedBase + 2: return PlayFixedVoiceKind(kind - SoundKindVoiceFixedBase, index);
    case SoundKindExtraSe: return PlayExtraSeKind(index);
    case SoundKindSeFixed: return PlaySeFixedKind(index);
    default: break;
  }
  if ((kind & SoundKindPcmRepeatBase) != 0) return PlayPcmRepeatKind(kind - SoundKindPcmRepeatBase, index);
  if ((kind & SoundKindVoiceExBase) != 0) {
    const int64_t c = static_cast<int64_t>(kind) - SoundKindVoiceExBase;
    if (!VoiceCharacterKnown(c)) return true;
    return PlayVoiceExKind(static_cast<int>(c), index);
  }
  switch (kind) {
    case SoundKindSysHover: PlaySystemKind(0); return true;
    case SoundKindSysClick: PlaySystemKind(1); return true;
    case SoundKindSysOpen: PlaySystemKind(2); return true;
    case SoundKindSysMenuHover: PlaySystemKind(3); return true;
    case SoundKindSysMenuClick: PlaySystemKind(4); return true;
    case SoundKindSeSample: return PlaySeSampleKind(index);
    default: break;
  }
  const int64_t c = static_cast<int64_t>(kind) - SoundKindVoiceBase;
  if (!VoiceCharacterKnown(c)) return true;
  return PlayVoiceBaseKind(static_cast<int>(c), index);
}

}  // namespace tsumugi
