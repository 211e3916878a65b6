// The sample game's title menu played by the real program under SDL's dummy
// drivers: its frames show the menu over the title picture, the item under
// the pointer lit, and after a click on the first item the story's first
// scene; asked to close, the program ends with exit 0.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/game_folder.h"
#include "kit/sample_game.h"
#include "support/process.h"
#include "support/shots.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

constexpr int kShotsUntilMs = 11000;
constexpr ShotTimes kShots{1000, kShotsUntilMs, 200};

// The colours of sample/characters.txt (picture 8, the menu's sheet) and
// sample/backgrounds.txt (picture 1, the first scene's field).
constexpr unsigned kPlate = 0x39406e;
constexpr unsigned kLitPlate = 0xe8a87c;
constexpr unsigned kField = 0x5b7f4a;
// Points of the plates of the first and second items, left of their labels.
constexpr int kPlateX = 325;
constexpr int kStartY = 528;
constexpr int kLoadY = 558;

TEST(SampleTitleMenuProgramTest, TheMenuIsShownLitAndItsFirstItemStartsTheStory) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-title-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << "3300 move " << kPlateX << " " << kLoadY << "\n";
    out << "4500 move " << kPlateX << " " << kStartY << "\n";
    // A second click in case the menu came late; once the story has begun
    // a click on the scene changes nothing.
    out << "4700 click " << kPlateX << " " << kStartY << "\n";
    out << "5700 click " << kPlateX << " " << kStartY << "\n";
    out << ShotLines(folder, kShots);
    out << kShotsUntilMs << " close\n";
    out << kShotsUntilMs + 400 << " move 300 317\n";
    out << kShotsUntilMs + 800 << " click 300 317\n";
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(kShotsUntilMs + 15000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();

  const std::vector<Shot> shots = ReadShots(folder, kShots);
  for (const Shot& shot : shots) ASSERT_EQ(shot.rgb.size(), 800u * 600u * 3u);
  ASSERT_GT(shots.size(), 25u) << "the program ended early or took no shots";
  ShotSequence sequence(shots);
  const auto plate = [](const Shot& s, int y) { return s.At(kPlateX, y); };
  ASSERT_TRUE(sequence.Next("the menu", [&](const Shot& s) {
    return Near(plate(s, kStartY), kPlate) && Near(plate(s, kLoadY), kPlate);
  }));
  ASSERT_TRUE(sequence.Next("the second item lit", [&](const Shot& s) {
    return Near(plate(s, kStartY), kPlate) && Near(plate(s, kLoadY), kLitPlate);
  }));
  ASSERT_TRUE(
      sequence.Next("the first scene", [](const Shot& s) { return Near(s.At(400, 500), kField); }));
  EXPECT_FALSE(Near(plate(sequence.Current(), kStartY), kPlate)) << "the menu is gone";
}

}  // namespace
}  // namespace tsumugi::test
