// StopSoundChannels: ends the voice and the effect channels of a mask.

#include "media/decode_jobs.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"

namespace tsumugi {
namespace {

// Ends the job that still fills the buffer (only that one: another
// channel's decoding goes on), then stops and lets go of the buffer.
void StopEffectChannel(SoundBufferRef& buffer) {
  if (!buffer) return;
  StopDecodeJobFilling(buffer.get());
  buffer->Stop();
  buffer.reset();
}

}  // namespace

bool StopSoundChannels(int32_t mask) {
  if ((mask & SoundStopVoice) != 0 && VoiceBuffer) {
    // Joined before the buffer goes; this also closes the voice decoder and
    // frees the compressed copy.
    StopVoiceDecodeJob();
    VoiceBuffer->Stop();
    VoiceBuffer.reset();
  }
  if ((mask & SoundStopSeA) != 0) StopEffectChannel(SeChannels[0]);
  if ((mask & SoundStopSeB) != 0) StopEffectChannel(SeChannels[1]);
  if ((mask & SoundStopSeC) != 0) StopEffectChannel(SeChannels[2]);
  if ((mask & SoundStopSeD) != 0) StopEffectChannel(SeChannels[3]);
  if ((mask & SoundStopExtraSe) != 0) StopEffectChannel(ExtraSeBuffer);
  if ((mask & SoundStopSeMute) != 0 && SeChannels[0]) {
    SeChannels[0]->SetVolume(MuteVolume);
    SeChannels[0]->Stop();
  }
  return true;
}

}  // namespace tsumugi
