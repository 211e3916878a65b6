// The channels' volume operations, the tick sound and the replay keys.
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi {

bool SetBgmBufferVolume(int32_t volumeMb) {
  if (BgmBuffer) BgmBuffer->SetVolume(volumeMb);
  return true;
}

bool SetChannelVolume(int32_t target, int32_t level) {
  switch (target) {
    case 0:
      if (BgmBuffer) BgmBuffer->SetVolume(SoundVolumeScale(level));
      break;
    case 1:
      if (SeChannels[0]) SeChannels[0]->SetVolume(SoundVolumeScale(level));
      break;
    case 2:
      if (VoiceBuffer) VoiceBuffer->SetVolume(VoiceVolumeScale(level));
      break;
    default:
      break;
  }
  return true;
}

void MuteBgmWhileInactive(bool active) {
  if (!BgmBuffer) return;
  if (!active) {
    BgmBuffer->SetVolume(MuteVolume);
  } else if (UserSettings.MusicOn != 0) {
    BgmBuffer->SetVolume(SoundVolumeScale(UserSettings.MusicLevel));
  }
}

int32_t GetNextSeChannel() { return SeRotationIndex; }

bool PlayTickSound() {
  if (!TickSoundBuffer) return true;
  // The countdown ticks whatever the effects switch says.
  TickSoundBuffer->Stop();
  TickSoundBuffer->SetPosition(0);
  TickSoundBuffer->SetVolume(SoundVolumeScale(UserSettings.EffectLevel));
  TickSoundBuffer->Play(false);
  return true;
}

void ForgetLastVoice() { LastVoiceIndex = -1; }

// -1 rather than 0: entry 0 is a real voice, and a forgotten key must not
// replay whatever voice the buffer holds.
void ForgetLastVoiceEx() { LastVoiceExIndex = -1; }

}  // namespace tsumugi
