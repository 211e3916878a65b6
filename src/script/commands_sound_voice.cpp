// SetCV, SetCVEx, SetCVRandam and StopCV: the voices.
#include <cstdint>
#include <cstring>

#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "script/commands_background.h"
#include "script/commands_sound.h"
#include "script/commands_variables.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

// Turns voice requests into PlayGameSound calls whose kind is a base plus the character number,
// which is checked before it is added or used as an index. CommandSetCV and CommandSetCVEx record
// the request in the message history first, then let the skip toggle and Ctrl decide whether it is
// played. CommandSetCVRandam records nothing there; it picks one voice from a consecutive run and
// leaves its candidates in RandomPickList.
void RecordVoice(const ScriptCommandArgs& args) {
  MessageRecord& record = MessageHistory.records[0];
  record.voice = args.i[0];
  record.voiceCharacter = args.i[1];
  record.voicePan = args.i[2];
}

bool CtrlHeld() { return Os().IsKeyDown(VkControl); }

// Under the Ctrl fast-forward a voice plays only on a message new to the
// player while skipping is limited to read text, and only when its switch
// is on.
bool FastForwardLetsVoiceThrough(int c) {
  return ReadTextAt(CurrentScriptNumber, MessageIndex) == 0 && UserSettings.SkipReadTextOnly == 1 &&
         UserSettings.VoiceOn[c] != 0;
}

bool KnownCharacter(int32_t c, int32_t count) { return c >= 0 && c < count; }

}  // namespace

StepResult CommandSetCV(const ScriptCommandArgs& args) {
  const int32_t voice = args.i[0];
  const int32_t c = args.i[1];
  RecordVoice(args);
  // The music archive's entry 0 stands for "no music"; the track stays 0.
  if (CurrentBgmTrack == 0) PlayGameSound(SoundKindBgm, 0);
  if (SkipMode != 0) return StepContinue;
  // Only three fixed-voice archives: another character would name a
  // different sound kind.
  if (!KnownCharacter(c, kFixedVoiceCharacters)) return StepContinue;
  // The character check has to come first, because c indexes VoiceOn in the helper. In
  // ModeTextFree, Ctrl silences the voice without asking the helper.
  if (CtrlHeld() && (GameMode == ModeTextFree || !FastForwardLetsVoiceThrough(c)))
    return StepContinue;
  PlayGameSound(SoundKindVoiceFixedBase + c, voice);
  return StepContinue;
}

StepResult CommandSetCVEx(const ScriptCommandArgs& args) {
  const int32_t voice = args.i[0];
  const int32_t c = args.i[1];
  RecordVoice(args);
  if (SkipMode != 0) return StepContinue;
  if (!KnownCharacter(c, kVoiceCharacters)) return StepStop;
  if (NoSkipSection == 0 && CtrlHeld() && !FastForwardLetsVoiceThrough(c)) return StepStop;
  PlayGameSound(SoundKindVoiceExBase + c, voice);
  return StepStop;
}

StepResult CommandSetCVRandam(const ScriptCommandArgs& args) {
  const int32_t filter = args.i[0];
  const int32_t first = args.i[1];
  const int32_t firstEntry = args.i[2];
  const int32_t count = args.i[3];
  const int32_t c = args.i[4];
  // Filter 0 takes any voice, 1 tests the game flags, and 2 to 4 test extras tables 0 to 2.
  if (count < 1 || count > kRandomPickSlots || filter < 0 || filter > 4) return StepStop;
  std::memset(&RandomPickList, 0, sizeof RandomPickList);
  RandomPickList.count = count;
  // ScaledRandom can return count itself at the top of its range; the modulo folds that back to 0,
  // so k stays a valid slot.
  int32_t k = ScaledRandom(0, count) % count;
  if (filter != 0) {
    bool candidate[kRandomPickSlots] = {};
    bool any = false;
    for (int s = 0; s < count; ++s) {
      // Added in 64 bits so that a large firstEntry cannot overflow; a sum beyond int32 becomes
      // index -1.
      const int64_t entry = static_cast<int64_t>(firstEntry) + s;
      const int index = entry > INT32_MAX ? -1 : static_cast<int>(entry);
      const uint8_t set = filter == 1 ? GameFlagAt(index) : OmakeAt(filter - 2, index);
      if (set == 0) continue;
      candidate[s] = true;
      any = true;
      RandomPickList.candidates[s] = static_cast<int32_t>(static_cast<uint32_t>(first) + s);
    }
    // Without this exit the search below would never end. It walks forward and wraps: with count
    // 4, candidates 0 and 1 and k = 2, it passes 3 and settles on 0.
    if (!any) return StepStop;
    while (!candidate[k]) k = (k + 1) % count;
  }
  // The voice is numbered from first, not firstEntry: first 100 and k 3 play voice 103.
  const int64_t voice = static_cast<int64_t>(first) + k;
  if (voice > INT32_MAX || !KnownCharacter(c, kVoiceCharacters)) return StepStop;
  PlayGameSound(SoundKindVoiceExBase + c, static_cast<int32_t>(voice));
  return StepStop;
}

StepResult CommandStopCV(const ScriptCommandArgs&) {
  StopSoundChannels(SoundStopVoice);
  return StepStop;
}

}  // namespace tsumugi
