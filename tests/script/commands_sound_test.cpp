// The sound commands: what each plays or stops, what it records in history
// record 0, the music's fade state, and what the skip toggle and the Ctrl
// fast-forward let through.
#include "script/commands_sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "common/random.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_dispatcher_fixture.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "script/commands_background.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/variables.h"



namespace tsumugi::test {
namespace {

// Builds the arguments of a direct command call: the values fill the slots from 0 and the memset
// makes the rest zero, so omitted arguments read as 0. The list must not be longer than the slot
// array.
ScriptCommandArgs Args(std::initializer_list<int32_t> values) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  int slot = 0;
  for (const int32_t v : values) args.i[slot++] = v;
  return args;
}

// Returns a reference, so each use reads the record as the last command left it.
const MessageRecord& Record0() { return MessageHistory.records[0]; }

class SoundCommandsTest : public SoundDispatcherTest {
 protected:
  void Ctrl(bool down) { platform.SetKey(VkControl, down); }
};

// ---- music ----

TEST_F(SoundCommandsTest, SetBGMStartsAnotherTrackAndLeavesThePlayingOne) {
  // Both fade bits are set by hand, as if an earlier track were about to be stopped.
  BgmFadeFlags = BgmFadeOut | BgmFadeStopNow;
  EXPECT_EQ(CommandSetBGM(Args({2})), StepStop);
  EXPECT_EQ(CurrentBgmTrack, 2);
  EXPECT_EQ(BgmFadeFlags & 3, 0);  // a running fade-out no longer ends it
  ASSERT_TRUE(BgmBuffer);
  // The entries of the test archives differ in length, so the buffer size tells which one was
  // loaded. The other tests identify sounds in the same way.
  EXPECT_EQ(BgmBuffer->Size(), StereoBufferBytes(MusicFrames(2)));
  // Decoding has to finish and some audio has to be pulled first: a position still at 0 could not
  // show that the track was not restarted.
  WaitForDecodeJobs();
  platform.PullAudio(2000);
  const uint32_t position = BgmBuffer->Position();
  ASSERT_GT(position, 0u);

  // Naming the track already playing returns StepContinue; a change of track returns StepStop.
  EXPECT_EQ(CommandSetBGM(Args({2})), StepContinue);
  EXPECT_EQ(BgmBuffer->Position(), position);  // not restarted

  EXPECT_EQ(CommandSetBGM(Args({3})), StepStop);
  EXPECT_EQ(BgmBuffer->Size(), StereoBufferBytes(MusicFrames(3)));
  EXPECT_EQ(CurrentBgmTrack, 3);
}

// One call of StopBGM; duration is the BgmFadeDuration expected afterwards, with 1234 meaning that
// the command left it alone.
struct StopBgmCase {
  const char* name;
  int32_t argument;
  bool ctrl;
  bool musicOn;
  bool playingAfter;  // false: stopped at once
  int32_t duration;
};

// Argument 1 sets 3500 ms and 2 sets 2500; 0 and 7 keep the stored duration. Ctrl or music
// switched off turns a fade into an immediate stop, yet the duration is still written.
const StopBgmCase kStopBgm[] = {
    {"fade 3500", 1, false, true, true, 3500},
    {"fade 2500", 2, false, true, true, 2500},
    {"the last duration", 7, false, true, true, 1234},
    {"at once", 0, false, true, false, 1234},
    {"Ctrl held", 1, true, true, false, 3500},
    {"music off", 2, false, false, false, 2500},
};

TEST_F(SoundCommandsTest, StopBGMFadesOrStopsAtOnce) {
  for (const StopBgmCase& c : kStopBgm) {
    SCOPED_TRACE(c.name);
    // The setup needs music on and Ctrl up, whatever the previous case left. StopBGM cleared the
    // track, so SetBGM(1) starts it afresh each time.
    UserSettings.MusicOn = 1;
    Ctrl(false);
    ASSERT_EQ(CommandSetBGM(Args({1})), StepStop);
    BgmFadeDuration = 1234;
    // Moves the clock on, so that a start time left by an earlier case cannot match.
    platform.AdvanceMs(100);
    Ctrl(c.ctrl);
    UserSettings.MusicOn = c.musicOn ? 1 : 0;

    EXPECT_EQ(CommandStopBGM(Args({c.argument})), StepContinue);
    // The track number goes at once, even while the music is still fading out.
    EXPECT_EQ(CurrentBgmTrack, 0);
    EXPECT_EQ(BgmFadeDuration, c.duration);
    EXPECT_EQ(BgmFadeStartTime, platform.clock);
    EXPECT_EQ(static_cast<bool>(BgmBuffer), c.playingAfter);
    EXPECT_EQ(BgmFadeFlags, c.playingAfter ? BgmFadeOut : 0);
  }
}

TEST_F(SoundCommandsTest, StopBGMWithoutATrackDoesNothing) {
  ASSERT_TRUE(PlayGameSound(SoundKindBgm, 1));  // playing, but no track was set
  // An arbitrary value that shows whether the command wrote the duration before giving up.
  BgmFadeDuration = 99;
  EXPECT_EQ(CommandStopBGM(Args({1})), StepContinue);
  EXPECT_EQ(BgmFadeFlags, 0);
  EXPECT_EQ(BgmFadeDuration, 99);
  EXPECT_TRUE(BgmBuffer);
}

// ---- effects ----

struct SeGateCase {
  const char* name;
  bool effectsOn;
  bool skip;
  bool ctrl;
  bool noSkipSection;
  bool plays;
};

// Skip mode silences effects even in a no-skip section, while Ctrl does so only outside one.
const SeGateCase kSeGate[] = {
    {"plain", true, false, false, false, true},
    {"effects off", false, false, false, false, false},
    {"skipping", true, true, false, false, false},
    {"skipping in a no-skip section", true, true, false, true, false},
    {"Ctrl held", true, false, true, false, false},
    {"Ctrl held in a no-skip section", true, false, true, true, true},
};

TEST_F(SoundCommandsTest, SetSERecordsTheEffectAndPlaysItWhenTheGateLetsIt) {
  for (const SeGateCase& c : kSeGate) {
    SCOPED_TRACE(c.name);
    // Channel 2 has to be empty again, since a sound left there by the previous case would count
    // as played.
    StopSoundChannels(0x7f);
    // Starting at 2 rather than 0 shows that the recorded slot really follows the rotation.
    SeRotationIndex = 2;
    UserSettings.EffectOn = c.effectsOn ? 1 : 0;
    SkipMode = c.skip ? 1 : 0;
    NoSkipSection = c.noSkipSection ? 1 : 0;
    Ctrl(c.ctrl);
    // Cleared so that the 6 of an earlier case cannot pass for a fresh record.
    MessageHistory.records[0].soundEffect = 0;

    EXPECT_EQ(CommandSetSE(Args({6, 0})), StepContinue);
    // The history gets the effect and its slot even when the gate keeps it silent.
    EXPECT_EQ(Record0().soundEffect, 6);
    EXPECT_EQ(Record0().soundEffectSlot, 2);  // the channel the effect takes
    EXPECT_EQ(static_cast<bool>(SeChannels[2]), c.plays);
    if (c.plays) {
      EXPECT_EQ(SeChannels[2]->Size(), MonoBufferBytes(EffectFrames(6)));
      EXPECT_TRUE(SeChannels[2]->IsPlaying());
    }
    // The rotation advances only when a sound took the channel: 2 becomes 3, or stays 2.
    EXPECT_EQ(SeRotationIndex, c.plays ? 3 : 2);
  }
}

TEST_F(SoundCommandsTest, SetSEWithARepeatCountPlaysTheRawEntryThatManyTimes) {
  // 200 mono frames of 16-bit samples make 400 bytes, and two entries are written so that index 1
  // exists.
  const kit::Pcm pcm = kit::SineTone(600.0, 0.3, 200, 1);
  ASSERT_TRUE(kit::WriteFile(folder.File("data04.pkd"),
                             kit::BuildPcmSoundArchive({kit::PcmBytes(pcm), kit::PcmBytes(pcm)})));
  EXPECT_EQ(CommandSetSE(Args({1, 3})), StepContinue);
  ASSERT_TRUE(SeChannels[0]);
  // One buffer holds all the repeats: 3 times 400 is 1200 bytes.
  EXPECT_EQ(SeChannels[0]->Size(), 3 * 400u);
  EXPECT_TRUE(SeChannels[0]->IsPlaying());

  // Counts that would reach into another kind's bits play nothing.
  StopSoundChannels(SoundStopSeA);
  EXPECT_EQ(CommandSetSE(Args({1, -1})), StepContinue);
  EXPECT_EQ(CommandSetSE(Args({1, SoundKindPcmRepeatBase})), StepContinue);
  EXPECT_FALSE(SeChannels[0]);
  EXPECT_FALSE(VoiceBuffer);
  // The refusal is silent and raises no message box.
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SoundCommandsTest, StopSEEndsTheEffectsAndTheRandomEffectButNotTheVoice) {
  // Four effects fill all four rotating channels, so each of them is seen to stop.
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(PlayGameSound(SoundKindSe, k));
  ASSERT_TRUE(PlayGameSound(SoundKindExtraSe, 5));
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 0, 1));
  RandomSeState.active = 1;
  EXPECT_EQ(CommandStopSE(Args({})), StepContinue);
  EXPECT_EQ(RandomSeState.active, 0);
  for (const SoundBufferRef& channel : SeChannels) EXPECT_FALSE(channel);
  EXPECT_FALSE(ExtraSeBuffer);
  EXPECT_TRUE(VoiceBuffer);
}

TEST_F(SoundCommandsTest, SetRandSEPicksOneOfItsListAndKeepsTheListInactive) {
  // The arguments are the count, the interval and then the list, here the single effect 11, which
  // leaves the pick no choice.
  EXPECT_EQ(CommandSetRandSE(Args({1, 90, 11})), StepStop);
  EXPECT_EQ(RandomSeState.count, 1);
  EXPECT_EQ(RandomSeState.interval, 90);
  EXPECT_EQ(RandomSeState.active, 0);
  EXPECT_EQ(RandomSeState.frameCounter, 0);
  EXPECT_EQ(RandomSeState.list[0], 11);
  ASSERT_TRUE(SeChannels[0]);
  EXPECT_EQ(SeChannels[0]->Size(), MonoBufferBytes(EffectFrames(11)));
  EXPECT_EQ(Record0().soundEffect, 11);
  EXPECT_EQ(Record0().soundEffectSlot, 1);  // recorded after the effect took channel 0

  std::set<uint32_t> sizes;
  // A fixed seed makes the picks repeatable; 24 runs leave room for all three effects to turn up.
  SeedRandom(7);
  for (int run = 0; run < 24; ++run) {
    ASSERT_EQ(CommandSetRandSE(Args({3, 10, 1, 2, 3})), StepStop);
    // The rotation index already points at the next channel, so the one just used is a step back,
    // modulo 4: index 0 gives channel 3.
    const int k = (SeRotationIndex + 3) % 4;
    ASSERT_TRUE(SeChannels[k]);
    sizes.insert(SeChannels[k]->Size());
    // The recorded effect must be the one drawn, not merely one from the list.
    EXPECT_EQ(MonoBufferBytes(EffectFrames(Record0().soundEffect)), SeChannels[k]->Size());
  }
  EXPECT_EQ(sizes, (std::set<uint32_t>{MonoBufferBytes(EffectFrames(1)),
                                       MonoBufferBytes(EffectFrames(2)),
                                       MonoBufferBytes(EffectFrames(3))}));
}

TEST_F(SoundCommandsTest, SetRandSEWithACountOutsideOneToEightIsRefused) {
  // The 5 is a marker: a refused call has to leave the earlier count in place.
  RandomSeState.count = 5;
  for (const int32_t count : {0, 9, -1}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(CommandSetRandSE(Args({count, 10, 1, 2})), StepStop);
    EXPECT_EQ(RandomSeState.count, 5);
  }
  for (const SoundBufferRef& channel : SeChannels) EXPECT_FALSE(channel);
}

TEST_F(SoundCommandsTest, SetSystemSEReloadsTheThreeScreenSounds) {
  // The custom menu sounds are loaded first, so that finding slots 3 and 4 empty afterwards means
  // SetSystemSE dropped them.
  ASSERT_TRUE(LoadCustomMenuSounds(10, 11));
  EXPECT_EQ(CommandSetSystemSE(Args({1, 2, 3})), StepStop);
  const int expected[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(SystemSoundBuffers[i]);
    EXPECT_EQ(SystemSoundBuffers[i]->Size(), MonoBufferBytes(EffectFrames(expected[i])));
  }
  EXPECT_FALSE(SystemSoundBuffers[3]);
  EXPECT_FALSE(SystemSoundBuffers[4]);
  ASSERT_TRUE(PlayGameSound(SoundKindSysClick, 0));
  // The click sound comes from slot 1, the one the second argument filled.
  EXPECT_TRUE(SystemSoundBuffers[1]->IsPlaying());
}

// ---- voices ----

struct VoiceGateCase {
  const char* name;
  bool skip;
  bool ctrl;
  int32_t mode;
  bool read;
  bool skipReadOnly;
  bool voiceOn;
  bool noSkipSection;
  bool setCvPlays;
  bool setCvExPlays;
};

// Skip mode silences both commands, even in a no-skip section. Under Ctrl both play only if the
// text is unread, skipping is limited to read text and the voice is on. SetCVEx goes further: it
// also plays in the free text mode and in a no-skip section, where SetCV stays silent.
const VoiceGateCase kVoiceGate[] = {
    {"plain", false, false, ModeText, true, false, true, false, true, true},
    {"skipping", true, false, ModeText, false, true, true, true, false, false},
    {"Ctrl on unread text", false, true, ModeText, false, true, true, false, true, true},
    {"Ctrl in the free text mode", false, true, ModeTextFree, false, true, true, false, false, true},
    {"Ctrl on read text", false, true, ModeText, true, true, true, false, false, false},
    {"Ctrl, skipping not limited", false, true, ModeText, false, false, true, false, false, false},
    {"Ctrl, voice off", false, true, ModeText, false, true, false, false, false, false},
    {"Ctrl in a no-skip section", false, true, ModeText, true, false, true, true, false, true},
};

TEST_F(SoundCommandsTest, TheVoiceGateOfSetCVAndSetCVEx) {
  // Script and message number select the read flag that SetReadTextAt(3, 17) sets in each case.
  CurrentScriptNumber = 3;
  MessageIndex = 17;
  for (const VoiceGateCase& c : kVoiceGate) {
    SCOPED_TRACE(c.name);
    SkipMode = c.skip ? 1 : 0;
    Ctrl(c.ctrl);
    GameMode = c.mode;
    SetReadTextAt(3, 17, c.read ? 1 : 0);
    UserSettings.SkipReadTextOnly = c.skipReadOnly ? 1 : 0;
    UserSettings.VoiceOn[1] = c.voiceOn ? 1 : 0;
    NoSkipSection = c.noSkipSection ? 1 : 0;

    StopSoundChannels(SoundStopVoice);
    EXPECT_EQ(CommandSetCV(Args({2, 1, 1})), StepContinue);
    EXPECT_EQ(static_cast<bool>(VoiceBuffer), c.setCvPlays);
    if (VoiceBuffer) {
      // The command takes the voice before the character, VoiceFrames the character first:
      // Args({2, 1, 1}) is voice 2 of character 1.
      EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(1, 2)));
    }

    StopSoundChannels(SoundStopVoice);
    // Each case asks for the same voice, so what SetCVEx remembers of the last one is cleared to
    // keep the cases independent.
    ForgetLastVoiceEx();
    // Only skip mode changes the result to StepContinue; a voice silenced by Ctrl still returns
    // StepStop.
    EXPECT_EQ(CommandSetCVEx(Args({3, 1, 2})), c.skip ? StepContinue : StepStop);
    EXPECT_EQ(static_cast<bool>(VoiceBuffer), c.setCvExPlays);
    if (VoiceBuffer) {
      EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(1, 3)));
      EXPECT_EQ(VoiceBuffer->Pan(), kPanRight);
    }
    // These are the arguments of SetCVEx, not the voice 2 and pan 1 given to SetCV just before.
    EXPECT_EQ(Record0().voice, 3);
    EXPECT_EQ(Record0().voiceCharacter, 1);
    EXPECT_EQ(Record0().voicePan, 2);
  }
}

TEST_F(SoundCommandsTest, SetCVStartsMusicEntryZeroWhenNoTrackIsSetAndSetCVExDoesNot) {
  EXPECT_EQ(CommandSetCVEx(Args({1, 0, 0})), StepStop);
  EXPECT_FALSE(BgmBuffer);
  EXPECT_EQ(CommandSetCV(Args({1, 0, 1})), StepContinue);
  ASSERT_TRUE(BgmBuffer);
  EXPECT_EQ(BgmBuffer->Size(), StereoBufferBytes(MusicFrames(0)));
  // Music entry 0 plays without counting as a track, as 0 also stands for no track set.
  EXPECT_EQ(CurrentBgmTrack, 0);
  EXPECT_EQ(VoiceBuffer->Pan(), kPanLeft);

  // With a track set, SetCV leaves the music as it is.
  ASSERT_EQ(CommandSetBGM(Args({2})), StepStop);
  EXPECT_EQ(CommandSetCV(Args({1, 0, 0})), StepContinue);
  EXPECT_EQ(BgmBuffer->Size(), StereoBufferBytes(MusicFrames(2)));
}

TEST_F(SoundCommandsTest, ACharacterWithoutAVoiceArchivePlaysNothing) {
  // A track is set so that SetCV has no cause to start music entry 0.
  ASSERT_EQ(CommandSetBGM(Args({1})), StepStop);
  // SetCV knows the three fixed archives; 3 would otherwise name the extra
  // effect and 4 the fixed one.
  for (const int32_t c : {3, 4, -1, 40}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(CommandSetCV(Args({1, c, 0})), StepContinue);
  }
  // SetCVEx knows characters 0-28; below 0 the kind would be another one.
  for (const int32_t c : {29, -1, -0x1000000, 1000}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(CommandSetCVEx(Args({1, c, 0})), StepStop);
  }
  EXPECT_FALSE(ExtraSeBuffer);
  EXPECT_FALSE(SeChannels[0]);
  EXPECT_FALSE(VoiceBuffer);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SoundCommandsTest, SetCVRandamWithAFilterPlaysOnlyItsCandidates) {
  // Filter 1 looks at the four flags from 10 on. Only flag 12 is set, which leaves offset 2; added
  // to the first voice, 0, it gives voice 2 of character 2 on every run.
  GameFlags[12] = 1;
  SeedRandom(7);
  for (int run = 0; run < 16; ++run) {
    ForgetLastVoiceEx();
    EXPECT_EQ(CommandSetCVRandam(Args({1, 0, 10, 4, 2})), StepStop);
    ASSERT_TRUE(VoiceBuffer);
    EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(2, 2)));
    // The count is the length of the range, not the number of candidates; offsets that failed the
    // filter stay 0 in the table.
    EXPECT_EQ(RandomPickList.count, 4);
    EXPECT_EQ(RandomPickList.candidates[2], 2);
    EXPECT_EQ(RandomPickList.candidates[0], 0);
  }
  // Extras row 1 (filter 3): entries 5 and 7 of 4..7 are unlocked.
  SetOmakeAt(1, 5, 1);
  SetOmakeAt(1, 7, 1);
  std::set<uint32_t> sizes;
  SeedRandom(7);
  for (int run = 0; run < 24; ++run) {
    ForgetLastVoiceEx();
    ASSERT_EQ(CommandSetCVRandam(Args({3, 0, 4, 4, 1})), StepStop);
    sizes.insert(VoiceBuffer->Size());
  }
  // Entries 5 and 7 lie at offsets 1 and 3 from the start at 4, so only voices 1 and 3 of
  // character 1 may be heard.
  EXPECT_EQ(sizes, (std::set<uint32_t>{MonoBufferBytes(VoiceFrames(1, 1)),
                                       MonoBufferBytes(VoiceFrames(1, 3))}));
}

TEST_F(SoundCommandsTest, SetCVRandamWithoutAFilterPicksFromTheWholeRange) {
  std::set<uint32_t> sizes;
  SeedRandom(7);
  for (int run = 0; run < 40; ++run) {
    ForgetLastVoiceEx();
    // Filter 0 with first voice 1 and a count of 3 covers voices 1 to 3 of character 0, with no
    // flag consulted.
    ASSERT_EQ(CommandSetCVRandam(Args({0, 1, 0, 3, 0})), StepStop);
    ASSERT_TRUE(VoiceBuffer);
    sizes.insert(VoiceBuffer->Size());
  }
  EXPECT_EQ(sizes, (std::set<uint32_t>{MonoBufferBytes(VoiceFrames(0, 1)),
                                       MonoBufferBytes(VoiceFrames(0, 2)),
                                       MonoBufferBytes(VoiceFrames(0, 3))}));
}

TEST_F(SoundCommandsTest, SetCVRandamRefusesWhatItHasNoTableFor) {
  // Each row breaks one condition; all of them return StepStop without a voice or a message box.
  const ScriptCommandArgs refused[] = {
      Args({1, 0, 10, 4, 0}),   // a filter with no candidate set
      Args({0, 0, 0, 0, 0}),    // no candidates
      Args({0, 0, 0, 33, 0}),   // more than the table holds
      Args({5, 0, 0, 3, 0}),    // no such filter
      Args({0, 0, 0, 3, 29}),   // no such character
  };
  for (const ScriptCommandArgs& args : refused) {
    EXPECT_EQ(CommandSetCVRandam(args), StepStop);
    EXPECT_FALSE(VoiceBuffer);
  }
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SoundCommandsTest, StopCVEndsTheVoiceOnly) {
  // A voice and an effect play together, so the test shows which of the two the command ends.
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 0, 1));
  ASSERT_TRUE(PlayGameSound(SoundKindSe, 1));
  EXPECT_EQ(CommandStopCV(Args({})), StepStop);
  EXPECT_FALSE(VoiceBuffer);
  EXPECT_TRUE(SeChannels[0]);
}

}  // namespace
}  // namespace tsumugi::test
