// The sample game's character scene played by the real program under SDL's
// dummy drivers: its frames, taken by the input script's shots, show 紬
// fade in and 葵 slide in from the right, 紬's face change, both leave,
// come back in the character mode and 葵's face change through the change
// slot; then the program ends with exit 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/game_folder.h"
#include "kit/kit.h"
#include "kit/sample_game.h"
#include "support/process.h"
#include "support/shots.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// Real time: a sanitizer build plays the scene slower.
constexpr int kShotEveryMs = 100 * kSlowBuildFactor;
constexpr int kShotsUntilMs = 17000 * kSlowBuildFactor;

// The colours of sample/characters.txt, where the pictures are opaque.
constexpr unsigned kTsumugiBody = 0xc0486a;
constexpr unsigned kTsumugiSmile = 0xe05070;
constexpr unsigned kAoiBody = 0x2f5f9a;
constexpr unsigned kAoiEyes = 0x1f2a44;

TEST(SampleCharactersProgramTest, TheFramesShowTheCharactersComeChangeAndGo) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-chara-e2e");
  // Straight to the scene of the characters, over the sunset picture.
  ASSERT_GE(game.storyScripts.size(), 4u);
  game.systemScripts = {"%SetMode(0);%SetBackGround(3,0);%LoadAdvScript(3);"};
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("shots.txt");
  const ShotTimes times{0, kShotsUntilMs, kShotEveryMs};
  ASSERT_TRUE(kit::WriteFile(inputScript, ShotLines(folder, times)));
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(kShotsUntilMs / kSlowBuildFactor + 15000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();

  const std::vector<Shot> shots = ReadShots(folder, times);
  for (const Shot& shot : shots) {
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
  }
  ASSERT_GT(shots.size(), 50u) << "the program ended early or took no shots";

  ShotSequence sequence(shots);
  const auto next = [&](const char* what, const std::function<bool(const Shot&)>& seen) {
    return sequence.Next(what, seen);
  };
  const auto tsumugi = [](const Shot& s) { return Near(s.At(232, 430), kTsumugiBody); };
  const auto aoi = [](const Shot& s) { return Near(s.At(568, 430), kAoiBody); };
  ASSERT_TRUE(next("紬 before she comes", [&](const Shot& s) { return !tsumugi(s); }));
  ASSERT_TRUE(next("紬 faded in", tsumugi));
  // Right of 葵's place, her body is seen only while she slides in.
  ASSERT_TRUE(next("葵 sliding in", [](const Shot& s) { return Near(s.At(700, 430), kAoiBody); }));
  ASSERT_TRUE(next("葵 in place", [&](const Shot& s) { return aoi(s) && !Near(s.At(700, 430), kAoiBody); }));
  ASSERT_TRUE(next("紬 smiling", [](const Shot& s) { return Near(s.At(216, 224), kTsumugiSmile); }));
  ASSERT_TRUE(next("both gone", [&](const Shot& s) { return !tsumugi(s) && !aoi(s); }));
  ASSERT_TRUE(next("both back in the character mode", [&](const Shot& s) {
    return tsumugi(s) && aoi(s) && !Near(s.At(539, 180), kAoiEyes);
  }));
  ASSERT_TRUE(next("葵's new face", [](const Shot& s) { return Near(s.At(539, 180), kAoiEyes); }));
  ASSERT_TRUE(next("both faded out", [&](const Shot& s) { return !tsumugi(s) && !aoi(s); }));
}

}  // namespace
}  // namespace tsumugi::test
