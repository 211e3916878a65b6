// The music channel: stopping it and its fade-out.
#include <algorithm>

#include "media/decode_jobs.h"
#include "media/ogg_decoder.h"
#include "media/sound_device.h"
#include "platform/platform.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi {

bool StopBgmChannel() {
  // The job is joined before its buffer goes.
  StopBgmDecodeJob();
  if (BgmBuffer) BgmBuffer->Stop();
  BgmBuffer.reset();
  CloseBgmDecoder();
  return true;
}

uint32_t MarkBgmFadeStart() {
  BgmFadeStartTime = Os().NowMs();
  return BgmFadeStartTime;
}

namespace {

// The music volume `elapsed` ms into a fade at music level `level`: from the
// level's own volume down by (10000 - 150 L) / duration mB per ms. The step
// is the truncated quotient, as the fade has always run; where that would be
// 0 (a fade longer than 10000 - 150 L ms) the exact ratio is used instead, so
// that such a fade still ends.
int64_t FadeVolume(int32_t level, int64_t elapsed, int32_t duration) {
  const int64_t start = (static_cast<int64_t>(level) - 20) * 150;
  const int64_t span = 10000 - 150 * static_cast<int64_t>(level);
  const int64_t step = span / duration;
  if (step > 0) return start - elapsed * step;
  return start - elapsed * span / duration;
}

}  // namespace

bool UpdateAudioFades() {
  if (BgmFadeFlags == 0) return true;
  if (BgmFadeFlags == BgmFadeOut) {
    // A level outside 0-20 would turn the fade around: read it clamped.
    const int32_t level = std::clamp<int32_t>(UserSettings.MusicLevel, 0, kMaxVolumeLevel);
    // The clock wraps like a tick counter: the difference is what counts.
    const int64_t elapsed = std::max<int32_t>(0, static_cast<int32_t>(Os().NowMs() - BgmFadeStartTime));
    // A duration of 0 (or less) has nothing to fade over: it stops at once.
    const int64_t volume =
        BgmFadeDuration > 0 ? FadeVolume(level, elapsed, BgmFadeDuration) : kVolumeMin;
    if (volume <= -8000) {
      StopBgmChannel();
      BgmFadeFlags &= ~BgmFadeOut;
      BgmFadeStartTime = 0;
    } else if (UserSettings.MusicOn != 0 && BgmBuffer) {
      BgmBuffer->SetVolume(static_cast<int32_t>(volume));
    }
  }
  if (BgmFadeFlags == BgmFadeStopNow) {
    StopBgmChannel();
    BgmFadeFlags &= ~BgmFadeStopNow;
  }
  return true;
}

}  // namespace tsumugi
