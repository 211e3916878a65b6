#include "media/sound_device.h"

#include <cstdio>

#include "media/decode_jobs.h"
#include "media/ogg_decoder.h"
#include "media/sound_loaders.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace tsumugi {

SoundBufferRef BgmBuffer;
SoundBufferRef VoiceBuffer;
std::array<SoundBufferRef, kSeChannelCount> SeChannels;
SoundBufferRef ExtraSeBuffer;
std::array<SoundBufferRef, kSystemSoundCount> SystemSoundBuffers;
SoundBufferRef TickSoundBuffer;

int32_t SeRotationIndex = 0;
int32_t LastSeSampleIndex = -1;

namespace {

// Effect decoder slots of system sounds 1-3 and the entries InitAudio
// preloads into them.
constexpr int kSystemSoundSlots[3] = {3, 4, 2};
constexpr int32_t kStartupSystemSounds[3] = {7, 9, 4};

void StopAndRelease(SoundBufferRef& buffer) {
  if (buffer) buffer->Stop();
  buffer.reset();
}

// Loads one entry of data04.pkd, from an open of its own, into a system
// sound through the given slot; the loader lets go of the old buffer. A
// missing archive leaves the sound as it is.
void LoadSystemSound(int sound, int32_t entry, int slot) {
  GameFile file("data04.pkd", "rb");
  if (!file) return;
  SystemSoundBuffers[sound] =
      LoadSeIntoSlot(entry, std::move(file), 0, std::move(SystemSoundBuffers[sound]), slot);
}

}  // namespace

bool InitAudio() {
  if (!Os().OpenAudioOutput()) {
    std::fputs("tsumugi: no sound device could be opened; the program ends\n", stderr);
    return false;
  }
  SeRotationIndex = 0;
  for (SoundBufferRef& channel : SeChannels) channel.reset();
  ExtraSeBuffer.reset();

  // Without data04.pkd the system sounds stay silent and nothing is said.
  if (!GameFile("data04.pkd", "rb")) return true;
  for (int i = 0; i < 3; ++i) LoadSystemSound(i, kStartupSystemSounds[i], kSystemSoundSlots[i]);
  return true;
}

bool LoadSystemSounds(const int32_t ids[3]) {
  for (SoundBufferRef& sound : SystemSoundBuffers) StopAndRelease(sound);
  if (!GameFile("data04.pkd", "rb")) return true;
  for (int i = 0; i < 3; ++i) LoadSystemSound(i, ids[i], kSystemSoundSlots[i]);
  return true;
}

bool LoadCustomMenuSounds(int32_t hoverId, int32_t clickId) {
  LoadSystemSound(3, hoverId, 3);
  LoadSystemSound(4, clickId, 4);
  return true;
}

bool LoadTickSound() {
  if (TickSoundBuffer) return true;
  GameFile file("data04.pkd", "rb");
  if (!file) return true;
  TickSoundBuffer = LoadSeIntoSlot(13, std::move(file), 0, nullptr, 0);
  return true;
}

void ShutdownAudio() {
  // Every job ends before any buffer goes or the device closes.
  StopAllDecodeJobs();
  StopBgmChannel();
  CloseVoiceDecoder();
  for (int slot = 0; slot < kSeDecoderSlotCount; ++slot) CloseSlotDecoder(slot);
  // Every channel goes, the voice and all five system sounds included.
  StopAndRelease(VoiceBuffer);
  for (SoundBufferRef& sound : SystemSoundBuffers) StopAndRelease(sound);
  for (SoundBufferRef& channel : SeChannels) StopAndRelease(channel);
  StopAndRelease(ExtraSeBuffer);
  StopAndRelease(TickSoundBuffer);
  Os().EndAudioOutput();
}

}  // namespace tsumugi
