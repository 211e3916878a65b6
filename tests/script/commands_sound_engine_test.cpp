// The sound commands on the running engine: a script starts music, an
// effect and a voice; the mixed output holds each tone at the gain of its
// level and on the side its pan gives; then StopBGM fades the music out and
// it ends when the fade says, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kit/sound.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher_fixture.h"
#include "platform/mixer.h"
#include "state/settings.h"
#include "state/sound.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

constexpr double kToneAmplitude = 0.3;
constexpr double kMusicLeftHz = 220.0;
constexpr double kMusicRightHz = 330.0;
constexpr double kEffectHz = 550.0;
constexpr double kVoiceHz = 770.0;
// Window of the analysis: a whole number of periods of every tone.
constexpr int kWindowFrames = 4410;

// The amplitude (fraction of full scale) of one frequency on one side of
// interleaved stereo, by a single-bin DFT over the window.
double ToneAmplitude(const std::vector<int16_t>& stereo, int side, int firstFrame, double hz) {
  double re = 0.0;
  double im = 0.0;
  for (int n = 0; n < kWindowFrames; ++n) {
    const double sample = stereo[static_cast<size_t>(firstFrame + n) * 2 + side] / 32767.0;
    const double phase = 2.0 * std::numbers::pi * hz * n / kMixRate;
    re += sample * std::cos(phase);
    im -= sample * std::sin(phase);
  }
  return 2.0 * std::hypot(re, im) / kWindowFrames;
}

class SoundEngineTest : public EngineHarness {
 protected:
  SoundEngineTest() {
    game.systemScripts = {
        "%SetBGM(1);%SetSE(2,0);%SetCVEx(3,1,1);%StopBGM(1);%MoveAll(1);%Game_END(1);"};
    const size_t second = kMixRate;
    std::vector<kit::OggSound> music = {
        kit::MakeOggSound(kit::SineTone(100.0, 0.1, second / 10, 2), 2),
        kit::MakeOggSound(kit::StereoTones(kMusicLeftHz, kMusicRightHz, kToneAmplitude, 3 * second), 2)};
    std::vector<kit::OggSound> effects;
    for (int e = 0; e < 3; ++e)
      effects.push_back(kit::MakeOggSound(kit::SineTone(kEffectHz, kToneAmplitude, second, 1), 1));
    std::vector<kit::OggSound> voices;
    for (int v = 0; v < 4; ++v)
      voices.push_back(kit::MakeOggSound(kit::SineTone(kVoiceHz, kToneAmplitude, second, 1), 1));
    EXPECT_TRUE(kit::WriteFile(folder.File("data05.pkd"), kit::BuildOggSoundArchive(music)));
    EXPECT_TRUE(kit::WriteFile(folder.File("data04.pkd"), kit::BuildOggSoundArchive(effects)));
    EXPECT_TRUE(kit::WriteFile(folder.File("snd/data01.pkd"), kit::BuildOggSoundArchive(voices)));
  }

  void UseLevels() {
    UserSettings.MusicOn = 1;
    UserSettings.EffectOn = 1;
    UserSettings.VoiceOn[1] = 1;
    UserSettings.MusicLevel = 10;   // -1500 mB
    UserSettings.EffectLevel = 14;  // -900 mB
    UserSettings.VoiceLevel[1] = 20;
  }
};

TEST_F(SoundEngineTest, MusicEffectAndVoiceMixAtTheirGainsAndPansAndTheFadeEndsOnTime) {
  ASSERT_TRUE(Start().running);
  UseLevels();
  for (int turn = 0; turn < 20 && !VoiceBuffer; ++turn) ASSERT_TRUE(Turns(1));
  ASSERT_TRUE(VoiceBuffer);
  ASSERT_TRUE(BgmBuffer);
  ASSERT_TRUE(SeChannels[0]);
  ASSERT_EQ(CurrentBgmTrack, 1);
  ASSERT_EQ(BgmFadeFlags, 0);  // StopBGM has not run yet
  WaitForSoundDecodeJobs();

  const std::vector<int16_t> mixed = platform.PullAudio(3 * kWindowFrames);
  ASSERT_EQ(mixed.size(), static_cast<size_t>(6 * kWindowFrames));
  const double music = kToneAmplitude * GainOfVolume(-1500);
  const double effect = kToneAmplitude * GainOfVolume(-900);
  const double voice = kToneAmplitude;
  struct Expected {
    const char* name;
    int side;  // 0 left, 1 right
    double hz;
    double amplitude;
  };
  const Expected expected[] = {
      {"music left", 0, kMusicLeftHz, music},   {"music right", 1, kMusicRightHz, music},
      {"music left only", 1, kMusicLeftHz, 0.0}, {"effect left", 0, kEffectHz, effect},
      {"effect right", 1, kEffectHz, effect},   {"voice left", 0, kVoiceHz, voice},
      {"voice panned away", 1, kVoiceHz, 0.0},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const double measured = ToneAmplitude(mixed, e.side, kWindowFrames, e.hz);
    // Within 8% (the encoder is lossy); a tone that should be absent stays
    // below -50 dB of full scale.
    EXPECT_NEAR(measured, e.amplitude, e.amplitude > 0 ? 0.08 * e.amplitude : 0.003);
  }

  // StopBGM: level 10 over 3500 ms steps by 2 mB a millisecond from -1500,
  // so the music goes once 3250 ms have passed.
  for (int turn = 0; turn < 5 && BgmFadeFlags == 0; ++turn) ASSERT_TRUE(Turns(1));
  ASSERT_EQ(BgmFadeFlags, BgmFadeOut);
  ASSERT_EQ(BgmFadeDuration, 3500);
  const uint32_t fadeStart = BgmFadeStartTime;
  uint32_t endedAfter = 0;
  for (int turn = 0; turn < 200; ++turn) {
    const uint32_t before = platform.clock - fadeStart;
    ASSERT_TRUE(Turns(1));
    if (!BgmBuffer) {
      endedAfter = before;
      break;
    }
    ASSERT_LT(before, 3250u) << "still playing";
    const int32_t volume = BgmBuffer->Volume();
    EXPECT_LE(volume, -1500 - 2 * static_cast<int32_t>(before));
    EXPECT_GE(volume, -1500 - 2 * static_cast<int32_t>(platform.clock - fadeStart));
  }
  EXPECT_GE(endedAfter, 3250u);
  EXPECT_LT(endedAfter, 3250u + 40u);  // the first frame at or past 3250 ms
  EXPECT_EQ(BgmFadeFlags, 0);
  EXPECT_EQ(CurrentBgmTrack, 0);
}

}  // namespace
}  // namespace tsumugi::test
