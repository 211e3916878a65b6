// The sample's save and load screens, played by the real program under SDL's
// dummy drivers: at the first message the window's SAVE button opens the
// save screen, the first row (asked, then yes) saves there, もどる leads back;
// EXIT goes back to the title after its question; the title's つづきから lists
// the saved games, and its first row (asked, then yes) loads the game, which
// lands on the message it was saved at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kit/game_folder.h"
#include "kit/kit.h"
#include "kit/sample_game.h"
#include "kit/save.h"
#include "support/input_steps.h"
#include "support/process.h"
#include "support/shots.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// The title menu is up after about three seconds; the first message some
// eight seconds after its first item. Every click comes a while after the
// screen it answers is surely up.
constexpr int kBeforeSaveMs = 15500;
constexpr int kTitleMs = 31000;
constexpr int kLoadedMs = 40000;
constexpr PlayStep kSteps[] = {
    {4000, "click", 400, 528},    // はじめから
    {16000, "click", 520, 584},   // SAVE of the message window
    {18000, "click", 100, 75},    // the first row: save here?
    {19500, "click", 300, 317},   // yes
    {21500, "click", 730, 32},    // もどる: back to the game
    {24000, "click", 760, 584},   // EXIT: back to the title?
    {25500, "click", 300, 317},   // yes
    {32000, "click", 400, 558},   // つづきから
    {34000, "click", 100, 75},    // the first row: load it?
    {35500, "click", 300, 317},   // yes
    {41000, "key", 0, 0},         // Escape: quit?
    {42500, "click", 300, 317},   // yes
};
constexpr int kEndMs = 43000;

// Pixels of the message window's band (its name plate and text, left of the
// buttons) that differ by more than the one step a blend at full strength
// may leave.
int BandDifferences(const Shot& a, const Shot& b) {
  int differences = 0;
  for (int y = 430; y < 600; ++y)
    for (int x = 0; x < 720; ++x) {
      const Rgb p = a.At(x, y);
      const Rgb q = b.At(x, y);
      if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1)
        ++differences;
    }
  return differences;
}

TEST(SampleSaveLoadProgramTest, ASlotSavedInTheStoryLoadsFromTheTitleOntoItsMessage) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-save-load-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << StepLines(kSteps);
    for (const int ms : {kBeforeSaveMs, kTitleMs, kLoadedMs})
      out << ms << " shot " << folder.File("shot" + std::to_string(ms) + ".ppm") << "\n";
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(kEndMs + 30000 * kSlowBuildFactor)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();

  // The first row is save file 0.
  EXPECT_EQ(kit::ReadFile(folder.File("data/save00.pkd")).size(), kit::kSlotSaveFileBytes);

  Shot beforeSave, title, loaded;
  ASSERT_TRUE(ReadPpm(folder.File("shot" + std::to_string(kBeforeSaveMs) + ".ppm"), beforeSave));
  ASSERT_TRUE(ReadPpm(folder.File("shot" + std::to_string(kTitleMs) + ".ppm"), title));
  ASSERT_TRUE(ReadPpm(folder.File("shot" + std::to_string(kLoadedMs) + ".ppm"), loaded));
  // The title came between: its band is not the message's.
  EXPECT_GT(BandDifferences(beforeSave, title), 10000);
  // The loaded game shows the message it was saved at, name plate and all.
  EXPECT_EQ(BandDifferences(beforeSave, loaded), 0);
}

}  // namespace
}  // namespace tsumugi::test
