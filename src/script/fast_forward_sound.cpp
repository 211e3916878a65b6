// Sound under the fast-forward: the music follows the script, the voices and
// effects are recorded for the message but never played.
#include <cstdint>

#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "script/fast_forward_internal.h"
#include "state/messages.h"
#include "state/sound.h"

namespace tsumugi::fast_forward {
namespace {

// Both fade bits are dropped together in StopBGM; other bits in BgmFadeFlags survive.
constexpr int32_t kBgmFadeBits = BgmFadeOut | BgmFadeStopNow;

// Stops the channel, then drops any fade still flagged and sets the track to 0, so no stopped
// track stays recorded as current.
FastForwardResult StopBGM(const ScriptCommandArgs&) {
  StopBgmChannel();
  BgmFadeFlags &= ~kBgmFadeBits;
  CurrentBgmTrack = 0;
  return FastForwardDone;
}

FastForwardResult StopSE(const ScriptCommandArgs&) {
  StopSoundChannels(SoundStopSeA | SoundStopSeB | SoundStopSeC | SoundStopSeD | SoundStopExtraSe);
  return FastForwardIgnored;
}

// Writes to record 0 and plays nothing. SetMessage keeps these three fields when it empties the
// record, so a voice set before its message stays with it.
FastForwardResult SetCV(const ScriptCommandArgs& args) {
  MessageRecord& record = MessageHistory.records[0];
  record.voice = args.i[0];
  record.voiceCharacter = args.i[1];
  record.voicePan = args.i[2];
  return FastForwardDone;
}

// The arguments are ignored: the record's effect fields are zeroed, so no earlier effect stays
// attached to the message.
FastForwardResult SetSE(const ScriptCommandArgs&) {
  MessageRecord& record = MessageHistory.records[0];
  record.soundEffect = 0;
  record.soundEffectSlot = 0;
  return FastForwardDone;
}

// SetBGM alone goes to the interpreter's handler, which is how the music keeps up with the script.
constexpr FastForwardRow kRows[] = {
    {"SetBGM", nullptr, FastForwardDone}, {"StopBGM", StopBGM}, {"StopSE", StopSE},
    {"SetCV", SetCV},   {"SetCVEx", SetCV},   {"SetSE", SetSE},
};

}  // namespace

std::span<const FastForwardRow> SoundRows() { return kRows; }

}  // namespace tsumugi::fast_forward
