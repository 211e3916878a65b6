// SetBGM and StopBGM: the music track and its fade-out.
#include "media/ogg_decoder.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "script/commands_sound.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi {
namespace {

constexpr int32_t kFadeBits = BgmFadeOut | BgmFadeStopNow;

void StopMusicNow() {
  StopBgmChannel();
  BgmFadeFlags &= ~kFadeBits;
}

}  // namespace

StepResult CommandSetBGM(const ScriptCommandArgs& args) {
  const int32_t track = args.i[0];
  if (track == CurrentBgmTrack) return StepContinue;
  StopBgmChannel();
  CloseBgmDecoder();
  // A running fade-out would otherwise end the new track.
  BgmFadeFlags &= ~kFadeBits;
  PlayGameSound(SoundKindBgm, track);
  CurrentBgmTrack = track;
  return StepStop;
}

StepResult CommandStopBGM(const ScriptCommandArgs& args) {
  if (CurrentBgmTrack == 0) return StepContinue;
  BgmFadeFlags |= BgmFadeOut;
  switch (args.i[0]) {
    case 0: StopMusicNow(); break;
    case 1: BgmFadeDuration = 3500; break;
    case 2: BgmFadeDuration = 2500; break;
    default: break;  // the last fade's duration
  }
  CurrentBgmTrack = 0;
  MarkBgmFadeStart();
  // The fast-forward and a silent music switch leave no fade to hear.
  if (Os().IsKeyDown(VkControl) || UserSettings.MusicOn == 0) StopMusicNow();
  return StepContinue;
}

}  // namespace tsumugi
