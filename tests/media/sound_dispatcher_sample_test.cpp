// The sample game's sounds as the dispatcher plays them: every recipe gives
// a sound that loads, is clearly audible and never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "kit/game_folder.h"
#include "kit/sample_game.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_dispatcher_fixture.h"
#include "platform/mixer.h"
#include "state/settings.h"
#include "system/user_settings.h"

namespace tsumugi::test {
namespace {

class SampleSoundsTest : public HeadlessTest {
 protected:
  SampleSoundsTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    for (const kit::GameSpec::File& file : game.files)
      EXPECT_TRUE(kit::WriteFile(folder.File(file.path), file.bytes));
    UserSettings = StartupDefaultSettings();
    UserSettings.MusicOn = 1;
    UserSettings.EffectOn = 1;
    UserSettings.MusicLevel = 20;
    UserSettings.EffectLevel = 20;
    UserSettings.VoiceOn[0] = UserSettings.VoiceOn[1] = 1;
    UserSettings.VoiceLevel[0] = UserSettings.VoiceLevel[1] = 20;
  }
  void SetUp() override { ASSERT_TRUE(InitAudio()); }
  void TearDown() override { ShutdownAudio(); }

  // The peak of a second of mixed output, the sound alone.
  int Peak() {
    WaitForSoundDecodeJobs();
    const std::vector<int16_t> mixed = platform.PullAudio(kMixRate);
    int peak = 0;
    for (const int16_t s : mixed) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }
  kit::GameSpec game;
};

TEST_F(SampleSoundsTest, EverySoundIsAudibleAndNeverClips) {
  const struct {
    const char* name;
    int32_t kind;
    int32_t index;
  } sounds[] = {
      {"music 1", SoundKindBgm, 1},         {"music 2", SoundKindBgm, 2},
      {"effect 0", SoundKindSe, 0},         {"effect 1", SoundKindSe, 1},
      {"effect 2", SoundKindSe, 2},         {"effect 3", SoundKindSe, 3},
      {"hover", SoundKindSysHover, 0},      {"click", SoundKindSysClick, 0},
      {"open", SoundKindSysOpen, 0},        {"voice 0:1", SoundKindVoiceBase + 0, 1},
      {"voice 0:3", SoundKindVoiceBase + 0, 3}, {"voice 1:2", SoundKindVoiceBase + 1, 2},
  };
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.name);
    StopBgmChannel();
    StopSoundChannels(0x7f);
    ASSERT_TRUE(PlayGameSound(s.kind, s.index));
    const int peak = Peak();
    EXPECT_GT(peak, 32767 / 20);  // above -26 dB
    EXPECT_LT(peak, 32767);
  }
  // Music entry 0 is what a voice starts when no track is set: silent.
  StopSoundChannels(0x7f);
  ASSERT_TRUE(PlayGameSound(SoundKindBgm, 0));
  EXPECT_LT(Peak(), 40);
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace tsumugi::test
