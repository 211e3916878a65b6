// The music fade of the sound device on the virtual clock.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "media/sound_device.h"
#include "state/settings.h"
#include "state/sound.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

class MusicFade : public test::HeadlessTest {
 protected:
  // Music playing at the level's volume, a fade-out just started.
  void StartFade(int32_t level, int32_t duration, bool musicOn, int32_t flags = BgmFadeOut) {
    UserSettings.MusicLevel = level;
    UserSettings.MusicOn = musicOn ? 1 : 0;
    BgmBuffer = AudioMixer().CreateBuffer(kBgmSoundFormat, 4 * 441);
    ASSERT_NE(BgmBuffer, nullptr);
    BgmBuffer->MarkAllValid();
    BgmBuffer->SetVolume(musicOn ? (level - 20) * 150 : kVolumeMin);
    BgmBuffer->Play(true);
    BgmFadeDuration = duration;
    BgmFadeFlags = flags;
    EXPECT_EQ(MarkBgmFadeStart(), platform.clock);
    start = platform.clock;
  }
  // One frame's update at `at` ms after the fade's start.
  void UpdateAt(uint32_t at) {
    platform.clock = start + at;
    EXPECT_TRUE(UpdateAudioFades());
  }
  uint32_t start = 0;
};

struct FadeStep {
  uint32_t at;                    // ms after MarkBgmFadeStart
  std::optional<int32_t> volume;  // nullopt: the music has stopped
};
struct FadeCase {
  const char* name;
  int32_t level;
  int32_t duration;
  bool musicOn;
  std::vector<FadeStep> steps;
};

TEST_F(MusicFade, FollowsTheTable) {
  const FadeCase cases[] = {
      // Step (10000 - 3000) / 3500 = 2 from 0 mB.
      {"level 20", 20, 3500, true, {{0, 0}, {1000, -2000}, {3999, -7998}, {4000, std::nullopt}}},
      // Step 10000 / 3500 = 2 (truncated) from -3000 mB.
      {"level 0", 0, 3500, true, {{1, -3002}, {2499, -7998}, {2500, std::nullopt}}},
      // Step 8500 / 3500 = 2 from -1500 mB.
      {"level 10", 10, 3500, true, {{3249, -7998}, {3250, std::nullopt}}},
      {"short fade", 20, 1000, true, {{500, -3500}, {1142, -7994}, {1143, std::nullopt}}},
      // A duration of 0 has nothing to fade over.
      {"duration 0", 20, 0, true, {{0, std::nullopt}}},
      // 7000 / 100000 truncates to 0: the exact ratio still ends the fade.
      {"longer than the span", 20, 100000, true,
       {{50000, -3500}, {114285, -7999}, {114286, std::nullopt}}},
      // With the music off the volume is left muted, and the fade still ends.
      {"music off", 20, 3500, false, {{1000, kVolumeMin}, {4000, std::nullopt}}},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartFade(c.level, c.duration, c.musicOn);
    for (const FadeStep& step : c.steps) {
      SCOPED_TRACE(step.at);
      UpdateAt(step.at);
      if (step.volume) {
        ASSERT_NE(BgmBuffer, nullptr);
        EXPECT_EQ(BgmBuffer->Volume(), *step.volume);
        EXPECT_EQ(BgmFadeFlags, BgmFadeOut);
      } else {
        EXPECT_EQ(BgmBuffer, nullptr);
        EXPECT_EQ(BgmFadeFlags, 0);
        EXPECT_EQ(BgmFadeStartTime, 0u);
      }
    }
    EXPECT_EQ(AudioMixer().BufferCount(), 0u);
  }
}

TEST_F(MusicFade, SurvivesTheClockWrapping) {
  platform.clock = 0xFFFFFF00u;
  StartFade(20, 3500, true);
  UpdateAt(0x100 + 1000);  // the clock reads 1000 now
  ASSERT_NE(BgmBuffer, nullptr);
  EXPECT_EQ(BgmBuffer->Volume(), -2 * (0x100 + 1000));
}

TEST_F(MusicFade, BothFlagsDoNothing) {
  StartFade(20, 3500, true, BgmFadeOut | BgmFadeStopNow);
  for (uint32_t at : {0u, 4000u, 100000u}) {
    UpdateAt(at);
    ASSERT_NE(BgmBuffer, nullptr);
    EXPECT_EQ(BgmBuffer->Volume(), 0);
    EXPECT_TRUE(BgmBuffer->IsPlaying());
    EXPECT_EQ(BgmFadeFlags, 3);
  }
}

TEST_F(MusicFade, StopNowEndsTheMusicAtTheNextFrame) {
  StartFade(20, 3500, true, BgmFadeStopNow);
  UpdateAt(1);
  EXPECT_EQ(BgmBuffer, nullptr);
  EXPECT_EQ(BgmFadeFlags, 0);
  EXPECT_EQ(AudioMixer().BufferCount(), 0u);
}

TEST_F(MusicFade, NoFlagsLeaveTheMusicAlone) {
  StartFade(20, 3500, true, 0);
  UpdateAt(10000);
  ASSERT_NE(BgmBuffer, nullptr);
  EXPECT_EQ(BgmBuffer->Volume(), 0);
  EXPECT_TRUE(BgmBuffer->IsPlaying());
}

TEST_F(MusicFade, AFadeWithoutMusicJustEnds) {
  StartFade(20, 3500, true);
  BgmBuffer.reset();
  UpdateAt(1000);
  EXPECT_EQ(BgmFadeFlags, BgmFadeOut);
  UpdateAt(4000);
  EXPECT_EQ(BgmFadeFlags, 0);
}

}  // namespace
}  // namespace tsumugi
