// The sample's options screen, played by the real program under SDL's dummy
// video driver and its disk audio driver: the title menu's 設定 opens it,
// a click makes the text slow and another puts the music at its loudest;
// もどる gives the title back, and the message window's option button opens
// the same screen in the story, with both choices still lit. The settings
// file the program writes at its end holds them, and the title music in
// the sound it played grows by the gain of the new level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kit/game_folder.h"
#include "kit/kit.h"
#include "kit/sample_game.h"
#include "kit/settings.h"
#include "support/disk_audio.h"
#include "support/input_steps.h"
#include "support/process.h"
#include "support/shots.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// Points of sample/definitions/50.txt: the slow text choice (rank 3), the
// music's twentieth level box, もどる; of the title menu: 設定, はじめから;
// of the story's window: its option button.
constexpr int kSlowTextX = 502, kSlowTextY = 96;
constexpr int kMusicTopX = 684, kMusicY = 166;
constexpr PlayStep kSteps[] = {
    {4000, "click", 680, 586},                // 設定 on the title
    {5800, "click", kSlowTextX, kSlowTextY},  // 遅い
    {7400, "click", kMusicTopX, kMusicY},     // music level 20
    {12800, "click", 692, 542},               // もどる
    {14400, "click", 400, 528},               // はじめから
    {27000, "click", 680, 584},               // the window's option button
    {29200, "click", 692, 542},               // もどる
    {30400, "key", 0, 0},                     // Escape: quit?
    {31800, "click", 300, 317},               // yes
};
constexpr int kEndMs = 32500;
// Shots: the screen after each change, the title back, the screen again
// from the story, the story back.
constexpr int kSlowShotMs = 6600;
constexpr int kLoudShotMs = 8200;
constexpr int kTitleShotMs = 13800;
constexpr int kStoryOptionsShotMs = 28400;
constexpr int kStoryShotMs = 30000;

// The music measured at level 10 (the first run's) before the title menu
// is touched, and at level 20 once the click has long passed.
constexpr double kQuietFromS = 1.2, kQuietToS = 3.4;
constexpr double kLoudFromS = 8.6, kLoudToS = 12.4;

// Colours of sample/characters.txt (pictures 70, 71 and 8).
constexpr unsigned kPlate = 0x39406e;
constexpr unsigned kLitPlate = 0xe8a87c;
constexpr unsigned kLevelBox = 0x2a3552;
constexpr unsigned kLitLevelBox = 0xf0c040;

int LevelBoxX(int level) { return 296 + 20 * (level - 1) + 8; }

// The median over 200 ms blocks of the left side's RMS between two times
// of the played sound: the title's chords hold one loudness over most of
// each block, and the median passes over the short clicks and hovers.
double MedianBlockRms(const kit::Bytes& raw, double fromS, double toS) {
  constexpr size_t kBlock = 8820;
  const size_t end = std::min(raw.size() / 4, static_cast<size_t>(toS * 44100));
  std::vector<double> rms;
  for (size_t at = static_cast<size_t>(fromS * 44100); at + kBlock <= end; at += kBlock) {
    double sum = 0;
    for (size_t n = at; n < at + kBlock; ++n) {
      int16_t left;
      std::memcpy(&left, &raw[n * 4], 2);
      sum += static_cast<double>(left) * left;
    }
    rms.push_back(std::sqrt(sum / kBlock));
  }
  if (rms.empty()) return 0;
  std::nth_element(rms.begin(), rms.begin() + static_cast<long>(rms.size() / 2), rms.end());
  return rms[rms.size() / 2];
}

TEST(SampleOptionsProgramTest, TextSpeedAndMusicLevelReachTheScreenTheFileAndTheSound) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-options-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  const auto shotFile = [&](int ms) { return folder.File("shot" + std::to_string(ms) + ".ppm"); };
  {
    std::ofstream out(inputScript);
    out << StepLines(kSteps);
    for (const int ms :
         {kSlowShotMs, kLoudShotMs, kTitleShotMs, kStoryOptionsShotMs, kStoryShotMs})
      out << ms << " shot " << shotFile(ms) << "\n";
  }
  const std::string audio = folder.File("audio.raw");
  auto env = DiskAudioEnv(audio);
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(kEndMs + 30000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();

  Shot slow, loud, title, storyOptions, story;
  ASSERT_TRUE(ReadPpm(shotFile(kSlowShotMs), slow));
  ASSERT_TRUE(ReadPpm(shotFile(kLoudShotMs), loud));
  ASSERT_TRUE(ReadPpm(shotFile(kTitleShotMs), title));
  ASSERT_TRUE(ReadPpm(shotFile(kStoryOptionsShotMs), storyOptions));
  ASSERT_TRUE(ReadPpm(shotFile(kStoryShotMs), story));
  // The slow choice lit, the normal one (the first run's) not; the music
  // lit up to level 10, then up to 20.
  EXPECT_TRUE(Near(slow.At(kSlowTextX, kSlowTextY), kLitPlate));
  EXPECT_TRUE(Near(slow.At(kSlowTextX - 88, kSlowTextY), kPlate));
  EXPECT_TRUE(Near(slow.At(LevelBoxX(10), kMusicY), kLitLevelBox));
  EXPECT_TRUE(Near(slow.At(LevelBoxX(11), kMusicY), kLevelBox));
  EXPECT_TRUE(Near(loud.At(LevelBoxX(11), kMusicY), kLitLevelBox));
  EXPECT_TRUE(Near(loud.At(LevelBoxX(20), kMusicY), kLitLevelBox));
  // The title menu came back, and the story's window opened the same page.
  EXPECT_TRUE(Near(title.At(325, 528), kPlate));
  EXPECT_TRUE(Near(storyOptions.At(kSlowTextX, kSlowTextY), kLitPlate));
  EXPECT_TRUE(Near(storyOptions.At(LevelBoxX(20), kMusicY), kLitLevelBox));
  EXPECT_FALSE(Near(story.At(LevelBoxX(20), kMusicY), kLitLevelBox)) << "the story is back";

  // data/System.pkd: byte 0 the music level XOR K0, byte 64 the text speed
  // XOR K1.
  const kit::Bytes settings = kit::ReadFile(folder.File("data/System.pkd"));
  ASSERT_EQ(settings.size(), kit::kSystemPkdBytes);
  const kit::SettingsKeyBytes key = kit::KeyOfTitle(kit::ToCp932(game.title));
  EXPECT_EQ(settings[0], 20 ^ key[0]);
  EXPECT_EQ(settings[64], 3 ^ key[1]);

  // Level 10 plays at -1500 mB, level 20 at 0: the music grows by
  // 10^(1500/2000), about 5.62. Within 15%: the blocks straddle chord
  // changes and the Ogg coding is lossy, while the nearest wrong laws (the
  // voices' 100 mB a step, 3.16; a level taken as a plain factor, 2) lie
  // far outside.
  const kit::Bytes played = kit::ReadFile(audio);
  ASSERT_GE(played.size() / 4, static_cast<size_t>(kLoudToS * 44100)) << "the sound ended early";
  const double quiet = MedianBlockRms(played, kQuietFromS, kQuietToS);
  const double loudRms = MedianBlockRms(played, kLoudFromS, kLoudToS);
  ASSERT_GT(quiet, 100.0) << "no title music at level 10";
  EXPECT_NEAR(loudRms / quiet, std::pow(10.0, 1500.0 / 2000.0), 0.15 * 5.62);
}

}  // namespace
}  // namespace tsumugi::test
