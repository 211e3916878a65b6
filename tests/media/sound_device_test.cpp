// The sound device: opening it, the system sounds, the tick sound, stopping
// the music and the shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "media/decode_jobs.h"
#include "media/ogg_decoder.h"
#include "media/sound_device.h"
#include "media/sound_loaders.h"
#include "sound_device_fixture.h"
#include "state/settings.h"
#include "support/engine_harness.h"

namespace tsumugi {
namespace {

using test::SoundDeviceTest;

// Runs the sound device on the headless platform, from start-up through loading and playing to
// shutdown, and checks the global channels after each step. Most tests write the archives they
// need, call InitAudio, act, and end with ShutdownAudio. The effects differ in length, so a
// buffer's size tells which one was loaded. SystemSoundEffects lists five slots, three system
// sounds and then the menu pair, with -1 for an empty one.
TEST_F(SoundDeviceTest, StartUpPreloadsTheThreeSystemSounds) {
  WriteEffects();
  // Leftovers from an earlier run: start-up has to reset the rotation index and empty the
  // channels, not just fill the system sounds.
  SeRotationIndex = 3;
  SeChannels[1] = AudioMixer().CreateBuffer(kMonoSoundFormat, 2);
  ExtraSeBuffer = AudioMixer().CreateBuffer(kMonoSoundFormat, 2);
  ASSERT_TRUE(InitAudio());
  EXPECT_TRUE(platform.HasAudioOutput());
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{7, 9, 4, -1, -1}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SystemSoundBuffers[i]->Volume(), 0);
    EXPECT_FALSE(SystemSoundBuffers[i]->IsPlaying());
  }
  EXPECT_EQ(SeRotationIndex, 0);
  EXPECT_EQ(SeChannels[1], nullptr);
  EXPECT_EQ(ExtraSeBuffer, nullptr);
  EXPECT_EQ(TickSoundBuffer, nullptr);
  ShutdownAudio();
}

// A missing archive is no start-up failure: InitAudio still returns true, the slots stay empty and
// no message box appears.
TEST_F(SoundDeviceTest, StartUpWithoutTheEffectArchiveIsSilentAndSaysNothing) {
  ASSERT_TRUE(InitAudio());
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_TRUE(platform.boxes.empty());
  ShutdownAudio();
}

TEST_F(SoundDeviceTest, WithoutAnySoundDeviceStartUpFailsWithOneLine) {
  platform.failAudioOutput = true;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(InitAudio());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// TEST_F names the suite after its fixture class, so this empty class gives the whole-program test
// its own suite on the engine harness.
class NoSoundDevice : public test::EngineHarness {};

// A missing sound device ends the program with the normal exit code, and the message goes to
// stderr, not into a box.
TEST_F(NoSoundDevice, TheProgramEndsWithExitCodeZeroBeforeAnyWindowShows) {
  platform.failAudioOutput = true;
  testing::internal::CaptureStderr();
  const ProgramStart start = Start();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(start.running);
  EXPECT_EQ(start.exitCode, kExitOk);
  EXPECT_FALSE(platform.shown);
  EXPECT_FALSE(platform.windowExists);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
}

TEST_F(SoundDeviceTest, SystemSoundsAreReloadedAndTheMenuPairEmptied) {
  WriteEffects();
  ASSERT_TRUE(InitAudio());
  ASSERT_TRUE(LoadCustomMenuSounds(5, 6));
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{7, 9, 4, 5, 6}));
  const int32_t ids[3] = {1, 2, 3};
  // Loading the system sounds also empties the menu pair, so custom menu sounds must be loaded
  // after it. LoadCustomMenuSounds in turn leaves the first three slots alone.
  ASSERT_TRUE(LoadSystemSounds(ids));
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{1, 2, 3, -1, -1}));
  ASSERT_TRUE(LoadCustomMenuSounds(10, 11));
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{1, 2, 3, 10, 11}));
  // Without the archive every system sound goes and nothing is said.
  std::remove(folder.File("data04.pkd").c_str());
  // The archive is read again at each load. When that fails the old sounds are not kept, yet the
  // call still returns true.
  ASSERT_TRUE(LoadSystemSounds(ids));
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_TRUE(platform.boxes.empty());
  ShutdownAudio();
  EXPECT_EQ(AudioMixer().BufferCount(), 0u);
}

TEST_F(SoundDeviceTest, AnEntryPastTheTableLeavesTheSystemSoundEmpty) {
  WriteEffects();
  ASSERT_TRUE(InitAudio());
  // The archive holds entries 0 to 13, so 500 and -1 both miss the table. Each slot is loaded on
  // its own: the bad ones stay empty and entry 2 still arrives.
  const int32_t ids[3] = {2, 500, -1};
  ASSERT_TRUE(LoadSystemSounds(ids));
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{2, -1, -1, -1, -1}));
  ShutdownAudio();
}

TEST_F(SoundDeviceTest, TheTickSoundLoadsOnceAndTicksAtTheEffectLevel) {
  ASSERT_TRUE(InitAudio());
  EXPECT_TRUE(PlayTickSound());  // nothing loaded: nothing to play
  EXPECT_TRUE(LoadTickSound());  // no archive: stays empty
  EXPECT_EQ(TickSoundBuffer, nullptr);

  WriteEffects();
  ASSERT_TRUE(LoadTickSound());
  ASSERT_EQ(EffectIn(TickSoundBuffer), 13);
  // Only the address is kept, to show that a second load leaves the existing buffer in place.
  const SoundBuffer* loaded = TickSoundBuffer.get();
  EXPECT_EQ(TickSoundBuffer->Volume(), 0);
  EXPECT_FALSE(TickSoundBuffer->IsPlaying());
  ASSERT_TRUE(LoadTickSound());
  EXPECT_EQ(TickSoundBuffer.get(), loaded);

  // The effects switch is not asked.
  UserSettings.EffectOn = 0;
  UserSettings.EffectLevel = 10;
  ASSERT_TRUE(PlayTickSound());
  EXPECT_EQ(TickSoundBuffer->Status(), SoundStatusPlaying);
  // Each level below 20 takes off 150: (10 - 20) * 150 = -1500.
  EXPECT_EQ(TickSoundBuffer->Volume(), -1500);
  // 100 frames of 16-bit mono are 200 bytes, and Position counts bytes.
  platform.PullAudio(100);
  EXPECT_EQ(TickSoundBuffer->Position(), 200u);
  // A tick while one plays starts over.
  UserSettings.EffectLevel = 20;
  ASSERT_TRUE(PlayTickSound());
  EXPECT_EQ(TickSoundBuffer->Position(), 0u);
  EXPECT_EQ(TickSoundBuffer->Volume(), 0);
  EXPECT_EQ(TickSoundBuffer->Status(), SoundStatusPlaying);
  // It plays once: at its end it is stopped at the start.
  platform.PullAudio(static_cast<int>(test::EffectBufferSize(13)));
  EXPECT_EQ(TickSoundBuffer->Status(), 0u);
  EXPECT_EQ(TickSoundBuffer->Position(), 0u);
  ShutdownAudio();
}

TEST_F(SoundDeviceTest, StoppingTheMusicEndsItsDecodeJobAndBuffer) {
  // Twenty seconds of music keep the decode job busy, so the stop meets a job that is still
  // running.
  WriteMusic(20.0);
  ASSERT_TRUE(InitAudio());
  UserSettings.MusicOn = 1;
  ASSERT_TRUE(PlayBgm(0, 0));
  ASSERT_NE(BgmBuffer, nullptr);
  EXPECT_EQ(BgmBuffer->Status(), SoundStatusPlaying | SoundStatusLooping);
  // Counted while the music plays, so that the stop can be shown to release exactly one buffer.
  const size_t withMusic = AudioMixer().BufferCount();
  EXPECT_TRUE(StopBgmChannel());
  EXPECT_EQ(BgmBuffer, nullptr);
  EXPECT_FALSE(BgmDecodeJobRunning());
  EXPECT_FALSE(BgmDecoder.IsOpen());
  EXPECT_EQ(AudioMixer().BufferCount(), withMusic - 1);
  // Again, with nothing playing.
  EXPECT_TRUE(StopBgmChannel());
  ShutdownAudio();
}

TEST_F(SoundDeviceTest, ShutdownJoinsTheJobsAndReleasesEveryChannel) {
  WriteEffects();
  WriteMusic(20.0);
  ASSERT_TRUE(InitAudio());
  UserSettings.MusicOn = 1;
  ASSERT_TRUE(PlayBgm(0, 0));
  ASSERT_TRUE(LoadTickSound());
  ASSERT_TRUE(LoadCustomMenuSounds(1, 2));
  // Voice and effect channels get bare buffers, since shutdown has to release whatever a channel
  // holds, however it got there.
  VoiceBuffer = AudioMixer().CreateBuffer(kMonoSoundFormat, 64);
  for (SoundBufferRef& channel : SeChannels) channel = AudioMixer().CreateBuffer(kMonoSoundFormat, 8);
  ExtraSeBuffer = AudioMixer().CreateBuffer(kMonoSoundFormat, 8);
  ShutdownAudio();
  EXPECT_FALSE(BgmDecodeJobRunning());
  EXPECT_FALSE(platform.HasAudioOutput());
  // A count of zero also catches a buffer that is still registered although its channel was
  // emptied.
  EXPECT_EQ(AudioMixer().BufferCount(), 0u);
  EXPECT_EQ(BgmBuffer, nullptr);
  EXPECT_EQ(VoiceBuffer, nullptr);
  EXPECT_EQ(TickSoundBuffer, nullptr);
  EXPECT_EQ(SystemSoundEffects(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

}  // namespace
}  // namespace tsumugi
