// SetSE, StopSE, SetRandSE and SetSystemSE: the sound effects.
#include <cstdint>

#include "common/random.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "script/commands_sound.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi {
namespace {

// Repeat counts that keep the repeated kind's bit 24 and nothing above it.
constexpr int32_t kMaxSeRepeat = SoundKindPcmRepeatBase - 1;
constexpr int32_t kMaxRandomSe = 8;  // effect numbers fit in i2-i9

void RecordEffect(int32_t effect) {
  MessageRecord& record = MessageHistory.records[0];
  record.soundEffect = effect;
  record.soundEffectSlot = GetNextSeChannel();
}

}  // namespace

StepResult CommandSetSE(const ScriptCommandArgs& args) {
  const int32_t effect = args.i[0];
  const int32_t repeat = args.i[1];
  // Recorded even when skipped: the backlog and saves see it.
  RecordEffect(effect);
  if (UserSettings.EffectOn == 0 || SkipMode != 0) return StepContinue;
  // NoSkipSection disarms only the Ctrl key; SkipMode has already silenced the effect above,
  // whatever the section.
  if (Os().IsKeyDown(VkControl) && NoSkipSection == 0) return StepContinue;
  if (repeat == 0) {
    PlayGameSound(SoundKindSe, effect);
  } else if (repeat > 0 && repeat <= kMaxSeRepeat) {
    // The count travels inside the sound kind: a repeat of 3 plays as SoundKindPcmRepeatBase + 3.
    // A negative or too large count falls through both branches and plays nothing.
    PlayGameSound(SoundKindPcmRepeatBase + repeat, effect);
  }
  return StepContinue;
}

StepResult CommandStopSE(const ScriptCommandArgs&) {
  RandomSeState.active = 0;
  StopSoundChannels(SoundStopSeA | SoundStopSeB | SoundStopSeC | SoundStopSeD | SoundStopExtraSe);
  return StepContinue;
}

StepResult CommandSetRandSE(const ScriptCommandArgs& args) {
  const int32_t count = args.i[0];
  // Tested before anything is written, so a refused count leaves the earlier list intact. It also
  // keeps the modulo below from dividing by zero.
  if (count < 1 || count > kMaxRandomSe) return StepStop;
  RandomSeState.count = count;
  RandomSeState.interval = args.i[1];
  RandomSeState.active = 0;
  RandomSeState.frameCounter = 0;
  // With a count of 3 this copies i[2] to i[4]. Entries of a longer earlier list stay behind them,
  // but the draw never reaches past count.
  for (int s = 0; s < count; ++s) RandomSeState.list[s] = args.i[2 + s];
  // A draw of 7 with a count of 3 gives 7 % 3 = 1, the effect from i[3].
  const int32_t effect = RandomSeState.list[Random15() % count];
  PlayGameSound(SoundKindSe, effect);
  RecordEffect(effect);
  return StepStop;
}

StepResult CommandSetSystemSE(const ScriptCommandArgs& args) {
  const int32_t ids[3] = {args.i[0], args.i[1], args.i[2]};
  LoadSystemSounds(ids);
  return StepStop;
}

}  // namespace tsumugi
