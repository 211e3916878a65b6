#include "media/voice_replay.h"

#include "media/sound_dispatcher.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/sound.h"

namespace tsumugi {
namespace {

// The character comes from a record a saved game may have brought in: one
// outside the voice switches would add into another sound kind.
bool IsVoiceCharacter(int32_t character) { return character >= 0 && character < kVoiceCharacters; }

// The voice channel is cleared first; with no music current, track 0 is
// started before the voice.
void PlayReplay(int32_t kind, int32_t index) {
  StopSoundChannels(SoundStopVoice);
  if (CurrentBgmTrack == 0) PlayGameSound(SoundKindBgm, 0);
  PlayGameSound(kind, index);
}

}  // namespace

bool ReplayHistoryVoice() {
  if (WindowButtonLock != 0) return true;
  if (HistoryPosition < 0 || HistoryPosition >= kHistoryRecords) return true;
  const MessageRecord& record = MessageHistory.records[HistoryPosition];
  if (record.voice == 0 || !IsVoiceCharacter(record.voiceCharacter)) return true;
  PlayReplay(SoundKindVoiceExBase + record.voiceCharacter, record.voice);
  return true;
}

bool ReplayCharacterVoice(int32_t character, int32_t index) {
  if (WindowButtonLock != 0 || !IsVoiceCharacter(character)) return true;
  PlayReplay(SoundKindVoiceBase + character, index);
  return true;
}

}  // namespace tsumugi
