// PlayGameSound: which archive each kind reads, which channel it fills, at
// which volume and how it plays; the switches, the replays, the rotation of
// the effect channels and the missing-archive reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/loop_flags.h"
#include "common/texts.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_dispatcher_fixture.h"
#include "platform/mixer.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi::test {
namespace {

// The case tables name a channel by value because each case restarts the audio and the buffer
// exists only once a sound has loaded; Channel() turns the value into the live global at the
// moment of the check.
enum class Ch { Bgm, Voice, Se0, Se1, Se2, Se3, Extra, Sys1, Sys2, Sys3, Sys4, Sys5 };

// Returns the global itself, not a copy, so the caller sees what the channel holds now, including
// nothing at all. A copy would also be another owner and keep a released buffer alive.
SoundBufferRef& Channel(Ch ch) {
  switch (ch) {
    case Ch::Bgm: return BgmBuffer;
    case Ch::Voice: return VoiceBuffer;
    case Ch::Se0: return SeChannels[0];
    case Ch::Se1: return SeChannels[1];
    case Ch::Se2: return SeChannels[2];
    case Ch::Se3: return SeChannels[3];
    case Ch::Extra: return ExtraSeBuffer;
    case Ch::Sys1: return SystemSoundBuffers[0];
    case Ch::Sys2: return SystemSoundBuffers[1];
    case Ch::Sys3: return SystemSoundBuffers[2];
    case Ch::Sys4: return SystemSoundBuffers[3];
    case Ch::Sys5: return SystemSoundBuffers[4];
  }
  // Reached only by a value outside the enum; it gives every path a reference to return.
  return BgmBuffer;
}

// The status is a set of bits, and a looping buffer can be playing as well, so the one bit is
// masked out instead of comparing the whole value.
bool Looping(const SoundBuffer& buffer) { return (buffer.Status() & SoundStatusLooping) != 0; }

// ---- the volume scales ----

TEST(SoundVolumeScaleTest, LevelsGiveHundredthsOfADecibelAndStrayLevelsAreHeldToTheRange) {
  // Each step below 20 costs 150 on the sounds' scale and 100 on the voices': level 10 gives (10 -
  // 20) * 150 = -1500 and (10 - 20) * 100 = -1000. Levels outside 0 to 20 give the result of the
  // nearer end. The INT32_MIN row needs the level held to the range before the subtraction, which
  // would overflow otherwise.
  const struct {
    int32_t level;
    int32_t sound;
    int32_t voice;
  } cases[] = {
      {20, 0, 0},          {0, -3000, -2000},      {10, -1500, -1000},   {19, -150, -100},
      {-5, -3000, -2000},  {25, 0, 0},             {INT32_MIN, -3000, -2000}, {INT32_MAX, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(SoundVolumeScale(c.level), c.sound);
    EXPECT_EQ(VoiceVolumeScale(c.level), c.voice);
  }
  // Mute lies far below the lowest step of either scale (-3000 and -2000), so a muted buffer can't
  // be mistaken for one at level 0.
  EXPECT_EQ(MuteVolume, -10000);
}

// ---- every kind with its switch on ----

struct KindCase {
  const char* name;
  int32_t kind;
  // The entry asked for. The system kinds ignore it, so in their rows the size comes from a
  // different entry number.
  int32_t index;
  Ch channel;
  uint32_t size;  // names the archive and the entry
  // Follows from the level the fixture sets for the kind: effects at 14 give (14 - 20) * 150 =
  // -900, voice 3 at 17 gives (17 - 20) * 100 = -300.
  int32_t volume;
  bool looped;
};

// Two rows worked through: music entry 2 has 3020 stereo frames, so 3020 * 4 = 12080 bytes; voice
// 4 entry 2 has 4000 + 400 + 20 = 4420 mono frames, so 4420 * 2 + 16 = 8856 bytes. A wrong
// archive, character or entry therefore shows up as a wrong size.
const KindCase kKinds[] = {
    {"music", SoundKindBgm, 2, Ch::Bgm, StereoBufferBytes(MusicFrames(2)), -1500, true},
    {"effect", SoundKindSe, 3, Ch::Se0, MonoBufferBytes(EffectFrames(3)), -900, false},
    {"fixed voice 0", SoundKindVoiceFixedBase + 0, 1, Ch::Voice, MonoBufferBytes(VoiceFrames(0, 1)), 0, false},
    {"fixed voice 1", SoundKindVoiceFixedBase + 1, 2, Ch::Voice, MonoBufferBytes(VoiceFrames(1, 2)), -100, false},
    {"fixed voice 2", SoundKindVoiceFixedBase + 2, 3, Ch::Voice, MonoBufferBytes(VoiceFrames(2, 3)), -200, false},
    {"extra effect", SoundKindExtraSe, 5, Ch::Extra, MonoBufferBytes(EffectFrames(5)), -900, false},
    {"fixed effect", SoundKindSeFixed, 6, Ch::Se0, MonoBufferBytes(EffectFrames(6)), -900, false},
    {"effect sample", SoundKindSeSample, 8, Ch::Extra, MonoBufferBytes(EffectFrames(8)), -900, false},
    {"extended voice 3", SoundKindVoiceExBase + 3, 1, Ch::Voice, MonoBufferBytes(VoiceFrames(3, 1)), -300, false},
    {"based voice 0", SoundKindVoiceBase + 0, 0, Ch::Voice, MonoBufferBytes(VoiceFrames(0, 0)), 0, false},
    {"based voice 4", SoundKindVoiceBase + 4, 2, Ch::Voice, MonoBufferBytes(VoiceFrames(4, 2)), -400, false},
    // The system kinds ignore the index and replay what start-up loaded.
    {"hover", SoundKindSysHover, 0, Ch::Sys1, MonoBufferBytes(EffectFrames(7)), -900, false},
    {"click", SoundKindSysClick, 99, Ch::Sys2, MonoBufferBytes(EffectFrames(9)), -900, false},
    {"open", SoundKindSysOpen, 4, Ch::Sys3, MonoBufferBytes(EffectFrames(4)), -900, false},
};

TEST_F(SoundDispatcherTest, EveryKindFillsItsChannelAtItsVolume) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    // The restart empties the channels and sets the effect rotation back to 0. Without it a row
    // could pass on a buffer left by an earlier row, and an effect would not be sure to land on
    // channel 0.
    ShutdownAudio();
    ASSERT_TRUE(InitAudio());
    EXPECT_TRUE(PlayGameSound(c.kind, c.index));
    const SoundBufferRef& buffer = Channel(c.channel);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Size(), c.size);
    EXPECT_EQ(buffer->Volume(), c.volume);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(Looping(*buffer), c.looped);
  }
  // Checked once after all rows, since neither the boxes nor the quit flag are cleared inside the
  // loop: a report from any row is still there.
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(QuitFlag, 0);
}

// ---- switched off ----

enum class Off { Music, Effects, Voice1 };
// Untouched means that no voice is started beforehand. Gone has no check of its own in the loop;
// it shows as an empty voice channel through the row's exists value. StillPlaying also compares
// the buffer with the one from before.
enum class VoiceAfter { Untouched, Gone, StillPlaying };

struct SwitchCase {
  const char* name;
  int32_t kind;
  int32_t index;
  Off off;
  Ch channel;
  // When this is false, the row's playing and volume values are not looked at.
  bool exists;
  bool playing;
  // Left empty where the row makes no claim about the volume, so that it is not compared.
  std::optional<int32_t> volume;
  VoiceAfter voice;  // a based voice of character 0 plays before
};

// The volumes tell a skipped request from a muted one. A plain effect is loaded at its usual -900
// and just not started, while the fixed effect runs at MuteVolume. The numbered voice rows ask for
// character 1 but expect 0, the volume of character 0 at level 20, so the refused request must not
// touch the running voice's volume either.
const SwitchCase kSwitchedOff[] = {
    // Music off still loads and loops the track, silent.
    {"music", SoundKindBgm, 1, Off::Music, Ch::Bgm, true, true, MuteVolume, VoiceAfter::Untouched},
    {"effect", SoundKindSe, 2, Off::Effects, Ch::Se0, true, false, -900, VoiceAfter::Untouched},
    {"extra effect", SoundKindExtraSe, 2, Off::Effects, Ch::Extra, true, false, -900, VoiceAfter::Untouched},
    // The fixed and repeated effects always play, muted.
    {"fixed effect", SoundKindSeFixed, 2, Off::Effects, Ch::Se0, true, true, MuteVolume, VoiceAfter::Untouched},
    {"effect sample", SoundKindSeSample, 2, Off::Effects, Ch::Extra, false, false, {}, VoiceAfter::Untouched},
    {"hover", SoundKindSysHover, 0, Off::Effects, Ch::Sys1, true, false, {}, VoiceAfter::Untouched},
    // A fixed voice always stops the running one, then plays nothing.
    {"fixed voice", SoundKindVoiceFixedBase + 1, 1, Off::Voice1, Ch::Voice, false, false, {}, VoiceAfter::Gone},
    // The numbered voices leave the running voice playing.
    {"based voice", SoundKindVoiceBase + 1, 1, Off::Voice1, Ch::Voice, true, true, 0, VoiceAfter::StillPlaying},
    {"extended voice", SoundKindVoiceExBase + 1, 1, Off::Voice1, Ch::Voice, true, true, 0, VoiceAfter::StillPlaying},
};

TEST_F(SoundDispatcherTest, ASwitchedOffChannelIsSkippedAsItsKindSays) {
  for (const SwitchCase& c : kSwitchedOff) {
    SCOPED_TRACE(c.name);
    ShutdownAudio();
    ASSERT_TRUE(InitAudio());
    // All three switches are set in each round, so a switch turned off by one row is on again for
    // the next.
    UserSettings.MusicOn = c.off == Off::Music ? 0 : 1;
    UserSettings.EffectOn = c.off == Off::Effects ? 0 : 1;
    UserSettings.VoiceOn[1] = c.off == Off::Voice1 ? 0 : 1;
    SoundBuffer* before = nullptr;
    if (c.voice != VoiceAfter::Untouched) {
      ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 0, 3));
      // Kept as a bare pointer so that the test does not own the voice. In the Gone case it no
      // longer points to a live buffer, so it may be compared but not dereferenced.
      before = VoiceBuffer.get();
    }
    EXPECT_TRUE(PlayGameSound(c.kind, c.index));
    const SoundBufferRef& buffer = Channel(c.channel);
    ASSERT_EQ(static_cast<bool>(buffer), c.exists);
    if (buffer) {
      EXPECT_EQ(buffer->IsPlaying(), c.playing);
      if (c.volume) {
        EXPECT_EQ(buffer->Volume(), *c.volume);
      }
    }
    if (c.voice == VoiceAfter::StillPlaying) {
      EXPECT_EQ(VoiceBuffer.get(), before);
      // The size backs up the pointer check, as a new buffer could be given the old address.
      // Character 0 entry 3 takes 4030 * 2 + 16 = 8076 bytes, the refused character 1 entry 1
      // would take 8236.
      EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(0, 3)));
    }
  }
  EXPECT_TRUE(platform.boxes.empty());
}

// A switched-off effect still loads and uses up its turn, so the channel an effect gets does not
// depend on the switch.
TEST_F(SoundDispatcherTest, EffectsRotateOverFourChannelsAlsoWhenSwitchedOff) {
  UserSettings.EffectOn = 0;
  for (int call = 0; call < 4; ++call) {
    // Asking for the next channel does not move the rotation; playing the effect does. Otherwise
    // the second round would already get 2.
    EXPECT_EQ(GetNextSeChannel(), call);
    EXPECT_TRUE(PlayGameSound(SoundKindSe, call));
  }
  // Four plays take the index through 1, 2 and 3 and back to 0.
  EXPECT_EQ(SeRotationIndex, 0);
  for (int k = 0; k < kSeChannelCount; ++k) {
    ASSERT_TRUE(SeChannels[k]);
    EXPECT_EQ(SeChannels[k]->Size(), MonoBufferBytes(EffectFrames(k)));
    EXPECT_FALSE(SeChannels[k]->IsPlaying());
  }
  // The fifth effect takes channel 0 again and leaves the others.
  UserSettings.EffectOn = 1;
  EXPECT_TRUE(PlayGameSound(SoundKindSe, 10));
  // Entry 10 has 2100 frames, 4216 bytes, where entry 0 had left 4016, so the channel was really
  // refilled.
  EXPECT_EQ(SeChannels[0]->Size(), MonoBufferBytes(EffectFrames(10)));
  EXPECT_TRUE(SeChannels[0]->IsPlaying());
  EXPECT_EQ(SeChannels[1]->Size(), MonoBufferBytes(EffectFrames(1)));
  EXPECT_EQ(SeRotationIndex, 1);
}

// ---- replays ----

TEST_F(SoundDispatcherTest, TheSameBasedVoiceReplaysFromTheStartWithoutReopening) {
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 1, 2));
  // The index and the key character together decide whether a request is a replay.
  // LastVoiceCharacter is kept apart from them and follows the fixed voices too.
  EXPECT_EQ(LastVoiceIndex, 2);
  EXPECT_EQ(LastVoiceKeyCharacter, 1);
  EXPECT_EQ(LastVoiceCharacter, 1);
  SoundBuffer* first = VoiceBuffer.get();
  // The decode job is a real thread; once it has ended, the state at the pull is the same on each
  // run.
  WaitForDecodeJobs();
  // Moves the position off zero, so that the zero expected after the replay proves a rewind.
  platform.PullAudio(1000);
  ASSERT_GT(VoiceBuffer->Position(), 0u);
  // A volume the settings would not give, so the -100 below can only come from the replay setting
  // it again.
  VoiceBuffer->SetVolume(MuteVolume);
  RemoveFile("snd/data01.pkd");  // a reopen would now report it

  EXPECT_TRUE(PlayGameSound(SoundKindVoiceBase + 1, 2));
  EXPECT_EQ(VoiceBuffer.get(), first);
  EXPECT_EQ(VoiceBuffer->Position(), 0u);
  EXPECT_TRUE(VoiceBuffer->IsPlaying());
  EXPECT_EQ(VoiceBuffer->Volume(), -100);
  EXPECT_TRUE(platform.boxes.empty());

  // Forgotten, the same voice opens its archive again.
  ForgetLastVoice();
  EXPECT_FALSE(PlayGameSound(SoundKindVoiceBase + 1, 2));
  ASSERT_EQ(platform.boxes.size(), 1u);
}

// Changes one half of the replay key at a time: first the character with the index kept at 2, then
// the index with the character kept at 2. Either change must load anew, which the sizes show (4220
// frames, then 4230).
TEST_F(SoundDispatcherTest, ABasedVoiceOfAnotherCharacterReloads) {
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 1, 2));
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 2, 2));
  EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(2, 2)));
  EXPECT_EQ(LastVoiceKeyCharacter, 2);
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 2, 3));
  EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(2, 3)));
}

// For the extended voices the index alone is the replay key. Character 3 asking for index 3 gets
// the buffer character 1 loaded, and the removed archive of character 3 would cause a box if it
// were opened.
TEST_F(SoundDispatcherTest, TheSameExtendedVoiceIndexReplaysWhateverCharacterPlayedIt) {
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceExBase + 1, 3));
  EXPECT_EQ(LastVoiceExIndex, 3);
  RemoveFile("snd/data03.pkd");
  EXPECT_TRUE(PlayGameSound(SoundKindVoiceExBase + 3, 3));
  // Still character 1's entry, 4130 frames, and not the 4330 that character 3 has there.
  EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(1, 3)));
  EXPECT_EQ(VoiceBuffer->Volume(), -300);  // the volume of the character asked for
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SoundDispatcherTest, AFixedVoiceNeitherReadsNorChangesTheReplayKeys) {
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase + 1, 2));
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceFixedBase + 0, 1));
  EXPECT_EQ(VoiceBuffer->Size(), MonoBufferBytes(VoiceFrames(0, 1)));
  EXPECT_EQ(LastVoiceIndex, 2);
  EXPECT_EQ(LastVoiceKeyCharacter, 1);
  // This one does follow the fixed voice, while the two keys above stay as the based voice left
  // them.
  EXPECT_EQ(LastVoiceCharacter, 0);
  // The same fixed voice twice loads twice.
  RemoveFile("snd/data00.pkd");
  // The failure shows that the repeated request went to the archive; a replay would have succeeded
  // without the file.
  EXPECT_FALSE(PlayGameSound(SoundKindVoiceFixedBase + 0, 1));
  EXPECT_FALSE(VoiceBuffer);  // stopped before the archive was opened
}

TEST_F(SoundDispatcherTest, TheSameEffectSampleReplaysAndAnotherReloads) {
  ASSERT_TRUE(PlayGameSound(SoundKindSeSample, 8));
  EXPECT_EQ(LastSeSampleIndex, 8);
  SoundBuffer* first = ExtraSeBuffer.get();
  platform.PullAudio(500);
  // With the archive gone, a request can succeed only by replaying what the channel already holds.
  RemoveFile("data04.pkd");
  EXPECT_TRUE(PlayGameSound(SoundKindSeSample, 8));
  EXPECT_EQ(ExtraSeBuffer.get(), first);
  EXPECT_EQ(ExtraSeBuffer->Position(), 0u);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_FALSE(PlayGameSound(SoundKindSeSample, 9));
  EXPECT_EQ(LastSeSampleIndex, 8);  // set only once the archive is open
}

TEST_F(SoundDispatcherTest, SystemSoundsRewindAndACustomMenuSoundNeverLoadedDoesNothing) {
  // InitAudio loaded this one. The reference lets the test follow the same buffer through both
  // plays.
  SoundBufferRef hover = SystemSoundBuffers[0];
  ASSERT_TRUE(hover);
  ASSERT_TRUE(PlayGameSound(SoundKindSysHover, 7));
  WaitForDecodeJobs();
  platform.PullAudio(300);
  ASSERT_GT(hover->Position(), 0u);
  hover->SetVolume(MuteVolume);
  ASSERT_TRUE(PlayGameSound(SoundKindSysHover, 7));
  EXPECT_EQ(hover->Position(), 0u);
  EXPECT_EQ(hover->Volume(), -900);

  // The menu slots stay empty until LoadCustomMenuSounds fills them, and a request for an empty
  // slot still counts as a success.
  EXPECT_TRUE(PlayGameSound(SoundKindSysMenuHover, 0));
  EXPECT_TRUE(PlayGameSound(SoundKindSysMenuClick, 0));
  EXPECT_FALSE(SystemSoundBuffers[3]);
  ASSERT_TRUE(LoadCustomMenuSounds(10, 11));
  EXPECT_TRUE(PlayGameSound(SoundKindSysMenuClick, 0));
  ASSERT_TRUE(SystemSoundBuffers[4]);
  EXPECT_EQ(SystemSoundBuffers[4]->Size(), MonoBufferBytes(EffectFrames(11)));
  EXPECT_TRUE(SystemSoundBuffers[4]->IsPlaying());
  // The hover slot was loaded by the same call, so only the sound asked for may start.
  EXPECT_FALSE(SystemSoundBuffers[3]->IsPlaying());
}

// ---- the repeated raw PCM effect ----

TEST_F(SoundDispatcherTest, TheRepeatedKindPlaysTheRawEntryNTimesOnChannelZero) {
  const kit::Pcm first = kit::SineTone(500.0, 0.3, 300, 1);
  const kit::Pcm second = kit::SineTone(700.0, 0.3, 500, 1);
  // Replaces the Ogg archive only now, because InitAudio in SetUp has already loaded its system
  // sounds from it. The two entries differ in pitch and length, so the wrong one would show in the
  // bytes.
  ASSERT_TRUE(kit::WriteFile(folder.File("data04.pkd"),
                             kit::BuildPcmSoundArchive({kit::PcmBytes(first), kit::PcmBytes(second)})));
  // A looping buffer does not end by itself, so its silence later proves a stop. The local
  // reference keeps it alive for that check after the channel has let it go.
  SoundBufferRef old = AudioMixer().CreateBuffer(kMonoSoundFormat, 64);
  old->Play(true);
  SeChannels[0] = old;

  // The offset from the base is the repeat count and the index is the entry: five times 500 frames
  // of 2 bytes make 5000 bytes, without the 16 spare bytes of the decoded channels.
  EXPECT_TRUE(PlayGameSound(SoundKindPcmRepeatBase + 5, 1));
  EXPECT_FALSE(old->IsPlaying());  // the old channel-0 sound was stopped and let go
  ASSERT_TRUE(SeChannels[0]);
  const kit::Bytes once = kit::PcmBytes(second);
  kit::Bytes expected;
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), once.begin(), once.end());
  const auto bytes = SeChannels[0]->Bytes();
  EXPECT_EQ(kit::Bytes(bytes.begin(), bytes.end()), expected);
  EXPECT_TRUE(SeChannels[0]->IsPlaying());
  EXPECT_EQ(SeChannels[0]->Volume(), -900);

  UserSettings.EffectOn = 0;
  EXPECT_TRUE(PlayGameSound(SoundKindPcmRepeatBase + 2, 0));
  // Twice the first entry's 300 frames of 2 bytes. Switched off, this kind is still built and
  // started, only muted.
  EXPECT_EQ(SeChannels[0]->Size(), 2 * 600u);
  EXPECT_TRUE(SeChannels[0]->IsPlaying());
  EXPECT_EQ(SeChannels[0]->Volume(), MuteVolume);
}

// ---- entries the archive has not got ----

TEST_F(SoundDispatcherTest, AnEntryPastTheTableLeavesTheChannelEmptyAndTheProgramRunning) {
  // Index 50 is past the end of each archive the fixture writes; the longest has 14 entries.
  // Unlike a missing archive, a missing entry returns true and shows no box.
  const struct {
    int32_t kind;
    Ch channel;
  } cases[] = {
      {SoundKindBgm, Ch::Bgm},       {SoundKindSe, Ch::Se0},
      {SoundKindExtraSe, Ch::Extra}, {SoundKindSeFixed, Ch::Se0},
      {SoundKindVoiceBase + 1, Ch::Voice}, {SoundKindVoiceFixedBase + 2, Ch::Voice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ShutdownAudio();
    ASSERT_TRUE(InitAudio());
    EXPECT_TRUE(PlayGameSound(c.kind, 50));
    EXPECT_FALSE(Channel(c.channel));
  }
  EXPECT_EQ(SeRotationIndex, 0);  // InitAudio reset it after the effect moved it on
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(QuitFlag, 0);
}

// ---- voices of no character ----

TEST_F(SoundDispatcherTest, AVoiceCharacterOutsideTheSwitchesPlaysNothing) {
  // With no voice archive left, an attempt to open one would show a box, so the empty box list
  // below proves that the character was refused first.
  for (int c = 0; c < kVoiceArchives; ++c) {
    char name[32];
    std::snprintf(name, sizeof name, "snd/data%.2d.pkd", c);
    RemoveFile(name);
  }
  const int32_t kinds[] = {SoundKindVoiceBase + 29, SoundKindVoiceBase + 1000, SoundKindVoiceBase - 8,
                           INT32_MIN, SoundKindVoiceExBase + 29, SoundKindVoiceExBase + 0x0fffff};
  for (const int32_t kind : kinds) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(PlayGameSound(kind, 1));
  }
  EXPECT_FALSE(VoiceBuffer);
  // Both keys keep the -1 that stands for no voice, so a refused request can't be taken for a
  // replay later.
  EXPECT_EQ(LastVoiceIndex, -1);
  EXPECT_EQ(LastVoiceExIndex, -1);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(QuitFlag, 0);
}

// ---- missing archives ----

struct MissingCase {
  const char* name;
  int32_t kind;
  const char* file;
  // Compared in printed form: the test formats it with the program's own text and expects exactly
  // that in the box.
  uint32_t code;
};

// The code belongs to the request and not to the file: fixed voice 0 and based voice 0 miss the
// same archive but report different codes. The kinds that read data04.pkd share one code, and
// fixed voice 2 shares that of the numbered voices.
const MissingCase kMissing[] = {
    {"music", SoundKindBgm, "data05.pkd", 0x18576503},
    {"effect", SoundKindSe, "data04.pkd", 0x18546504},
    {"extra effect", SoundKindExtraSe, "data04.pkd", 0x18546504},
    {"fixed effect", SoundKindSeFixed, "data04.pkd", 0x18546504},
    {"effect sample", SoundKindSeSample, "data04.pkd", 0x18546504},
    {"repeated effect", SoundKindPcmRepeatBase + 2, "data04.pkd", 0x18546504},
    {"fixed voice 0", SoundKindVoiceFixedBase + 0, "snd/data00.pkd", 0x18525410},
    {"fixed voice 1", SoundKindVoiceFixedBase + 1, "snd/data01.pkd", 0x18505420},
    {"fixed voice 2", SoundKindVoiceFixedBase + 2, "snd/data02.pkd", 0x18512230},
    {"based voice 5", SoundKindVoiceBase + 5, "snd/data05.pkd", 0x18512230},
    {"based voice 0", SoundKindVoiceBase + 0, "snd/data00.pkd", 0x18512230},
    {"extended voice 4", SoundKindVoiceExBase + 4, "snd/data04.pkd", 0x18512230},
};

TEST_F(SoundDispatcherTest, AMissingArchiveShowsItsCodeAndEndsTheProgram) {
  for (const MissingCase& c : kMissing) {
    SCOPED_TRACE(c.name);
    // Must come before the file is removed, because InitAudio itself loads the system sounds from
    // data04.pkd.
    ShutdownAudio();
    ASSERT_TRUE(InitAudio());
    const std::string path = folder.File(c.file);
    const kit::Bytes kept = kit::ReadFile(path);
    // Makes sure there is something to put back; an empty archive would spoil the rows that
    // follow.
    ASSERT_FALSE(kept.empty());
    RemoveFile(c.file);
    // The flag and the boxes outlast a restart of the audio, so the previous row's report has to
    // be cleared for the count of one to hold.
    QuitFlag = 0;
    platform.boxes.clear();

    EXPECT_FALSE(PlayGameSound(c.kind, 1));
    EXPECT_EQ(QuitFlag, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    char text[64];
    std::snprintf(text, sizeof text, kTextErrorCodeFormat, c.code);
    EXPECT_EQ(platform.boxes[0].text, text);
    EXPECT_EQ(platform.boxes[0].caption, kTextFileMissingCaption);
    // Nothing the kind would do after opening happened.
    EXPECT_EQ(SeRotationIndex, 0);
    EXPECT_FALSE(VoiceBuffer);
    EXPECT_FALSE(SeChannels[0]);
    // Puts the archive back for the next row, whose InitAudio or own request may need it.
    ASSERT_TRUE(kit::WriteFile(path, kept));
  }
}

}  // namespace
}  // namespace tsumugi::test
