// The sound device's volume operations and the voice replay keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "sound_device_fixture.h"
#include "state/settings.h"
#include "state/sound.h"

namespace tsumugi {
namespace {

using test::SoundDeviceTest;

// Checks how levels become buffer volumes, how the music is muted while the window is inactive,
// and when a voice is replayed instead of loaded again. The volume tests put hand-made buffers
// into the global channels, call one operation and read the volumes back. The replay tests play
// voices from a real archive and follow the remembered keys: a matching key rewinds the buffer in
// place, a forgotten one forces a load.
constexpr int32_t kUntouched = -4321;

SoundBufferRef Channel() {
  SoundBufferRef buffer = AudioMixer().CreateBuffer(kMonoSoundFormat, 2);
  // No level gives this volume, as the scales move in steps of 100 or 150, so finding it later
  // proves that the channel was not touched.
  buffer->SetVolume(kUntouched);
  return buffer;
}

TEST_F(SoundDeviceTest, ChannelVolumesFollowTheirScales) {
  struct Case {
    int32_t target;
    int32_t level;
    int32_t music;
    int32_t effect;
    int32_t voice;
  };
  // Music and effects lose 150 per level below 20, voices 100: effect level 12 gives -1200 and
  // voice level 15 gives -500. Targets 3 and -1 name no channel; they change nothing and still
  // return true.
  const Case cases[] = {
      {0, 20, 0, kUntouched, kUntouched},      {0, 0, -3000, kUntouched, kUntouched},
      {1, 12, kUntouched, -1200, kUntouched},  {2, 0, kUntouched, kUntouched, -2000},
      {2, 15, kUntouched, kUntouched, -500},   {3, 5, kUntouched, kUntouched, kUntouched},
      {-1, 5, kUntouched, kUntouched, kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " level " << c.level);
    // Fresh buffers for each case, so a volume set by the previous one cannot pass for a result.
    BgmBuffer = Channel();
    SeChannels[0] = Channel();
    SeChannels[1] = Channel();
    VoiceBuffer = Channel();
    EXPECT_TRUE(SetChannelVolume(c.target, c.level));
    EXPECT_EQ(BgmBuffer->Volume(), c.music);
    EXPECT_EQ(SeChannels[0]->Volume(), c.effect);
    // Target 1 does not reach the second effect channel.
    EXPECT_EQ(SeChannels[1]->Volume(), kUntouched);
    EXPECT_EQ(VoiceBuffer->Volume(), c.voice);
  }
  // Empty channels are skipped.
  BgmBuffer.reset();
  SeChannels[0].reset();
  VoiceBuffer.reset();
  for (int32_t target = 0; target < 3; ++target) EXPECT_TRUE(SetChannelVolume(target, 10));
  EXPECT_TRUE(SetBgmBufferVolume(MuteVolume));
  BgmBuffer = Channel();
  EXPECT_TRUE(SetBgmBufferVolume(MuteVolume));
  EXPECT_EQ(BgmBuffer->Volume(), MuteVolume);
}

TEST_F(SoundDeviceTest, MusicIsMutedWhileTheWindowIsInactive) {
  struct Case {
    bool active;
    bool musicOn;
    int32_t before;
    int32_t after;
  };
  // Going inactive mutes whatever the music switch says. Coming back computes the volume from the
  // level, (10 - 20) * 150 = -1500, and does not restore the earlier -600.
  const Case cases[] = {
      {false, true, -600, MuteVolume},
      {false, false, -600, MuteVolume},
      {true, true, MuteVolume, -1500},   // music level 10
      {true, false, MuteVolume, MuteVolume},  // switched off: stays muted
  };
  UserSettings.MusicLevel = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << " music " << c.musicOn);
    UserSettings.MusicOn = c.musicOn ? 1 : 0;
    BgmBuffer = AudioMixer().CreateBuffer(kBgmSoundFormat, 4);
    BgmBuffer->SetVolume(c.before);
    MuteBgmWhileInactive(c.active);
    EXPECT_EQ(BgmBuffer->Volume(), c.after);
  }
  BgmBuffer.reset();
  // Without a music buffer both directions must do nothing, and must not create one.
  MuteBgmWhileInactive(true);
  MuteBgmWhileInactive(false);
  EXPECT_EQ(BgmBuffer, nullptr);
}

TEST_F(SoundDeviceTest, TheNextEffectChannelIsTheRotationIndex) {
  for (int32_t index : {0, 1, 2, 3}) {
    SeRotationIndex = index;
    EXPECT_EQ(GetNextSeChannel(), index);
  }
}

class VoiceReplay : public SoundDeviceTest {
 protected:
  void SetUp() override {
    WriteEffects();
    std::filesystem::create_directory(folder.File("snd"));
    // The voice archive is a copy of the effects, so EffectIn recognises voices by size as well:
    // voice k is as long as effect k.
    std::filesystem::copy_file(folder.File("data04.pkd"), folder.File("snd/data00.pkd"));
    ASSERT_TRUE(InitAudio());
    UserSettings.VoiceOn[0] = 1;
    UserSettings.VoiceLevel[0] = 20;
  }
  void TearDown() override { ShutdownAudio(); }
  // Plays a bit of the voice so that a replay shows as a rewind; the
  // reference held tells a reload from a replay.
  SoundBufferRef PlayedVoice() {
    platform.PullAudio(50);
    return VoiceBuffer;
  }
};

// The two keys are independent, and forgetting one leaves the other. Forgotten is -1 and not 0,
// because 0 is a valid voice index.
TEST_F(VoiceReplay, KeysStartForgotten) {
  EXPECT_EQ(LastVoiceIndex, -1);
  EXPECT_EQ(LastVoiceExIndex, -1);
  LastVoiceIndex = 5;
  LastVoiceExIndex = 6;
  ForgetLastVoice();
  EXPECT_EQ(LastVoiceIndex, -1);
  EXPECT_EQ(LastVoiceExIndex, 6);
  ForgetLastVoiceEx();
  EXPECT_EQ(LastVoiceExIndex, -1);
}

TEST_F(VoiceReplay, TheSameVoiceReplaysUntilForgotten) {
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase, 2));
  ASSERT_EQ(EffectIn(VoiceBuffer), 2);
  EXPECT_EQ(LastVoiceIndex, 2);
  EXPECT_EQ(LastVoiceKeyCharacter, 0);
  // Holding this reference keeps the old buffer alive after the reload, so the new one cannot
  // reuse its address and the old one can still be checked for having stopped.
  const SoundBufferRef first = PlayedVoice();
  EXPECT_GT(first->Position(), 0u);

  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase, 2));
  EXPECT_EQ(VoiceBuffer, first);
  EXPECT_EQ(VoiceBuffer->Position(), 0u);
  EXPECT_TRUE(VoiceBuffer->IsPlaying());

  ForgetLastVoice();
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase, 2));
  EXPECT_EQ(EffectIn(VoiceBuffer), 2);
  // Same voice, different buffer: with the key forgotten it was loaded again.
  EXPECT_NE(VoiceBuffer, first);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(LastVoiceIndex, 2);
}

TEST_F(VoiceReplay, AForgottenExtendedKeyNeverReplaysAnotherVoice) {
  // Entry 0 is a voice like any other: after the key is forgotten it loads.
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceBase, 4));
  ASSERT_EQ(EffectIn(VoiceBuffer), 4);
  ForgetLastVoiceEx();
  // Voice 4 is still in the buffer. If a forgotten key counted as index 0, this call would rewind
  // voice 4 instead of loading entry 0.
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceExBase, 0));
  EXPECT_EQ(EffectIn(VoiceBuffer), 0);
  EXPECT_EQ(LastVoiceExIndex, 0);
  // Now the key is set: the same index replays.
  const SoundBufferRef loaded = PlayedVoice();
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceExBase, 0));
  EXPECT_EQ(VoiceBuffer, loaded);
  EXPECT_EQ(VoiceBuffer->Position(), 0u);
}

}  // namespace
}  // namespace tsumugi
