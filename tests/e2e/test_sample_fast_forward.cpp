// The sample's scene held under Ctrl (system script 70), played by the real
// program under SDL's dummy drivers: nothing passes without input, a held
// Ctrl passes the four messages within a few frames and stops at the
// choice, the choice waits for its click while Ctrl stays held, and a click
// on an option ends the program.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/game_folder.h"
#include "kit/sample_game.h"
#include "support/process.h"
#include "support/shots.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

constexpr int kCtrlDownMs = 2500;
constexpr int kCtrlUpMs = 5000;
constexpr int kOptionClickMs = 6000;
constexpr ShotTimes kShots{0, 8000, 100};
// Two ticks a message (the held Ctrl answers the wait, the next tick's run
// reaches the next one): some ten frames, a third of a second at 30 frames
// a second. The limit leaves room for a loaded machine, and is still far
// below what clicks or the auto mode would take.
constexpr int kFewFramesMs = 1500;

// The panel of background 4, shown by the command just before the choice,
// high on the screen between the two characters' places.
constexpr unsigned kPanelBeforeChoice = 0x1e2240;
constexpr int kSkyX = 400, kSkyY = 300;
// The second line of the choice in the message window.
constexpr int kOptionX = 400, kOptionY = 536;

bool AtTheChoice(const Shot& s) { return Near(s.At(kSkyX, kSkyY), kPanelBeforeChoice); }

TEST(SampleFastForwardProgramTest, HeldCtrlReachesTheChoiceWithinAFewFrames) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-ctrl-e2e");
  game.systemScripts[0] = "%LoadSysScript(70);";
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << kCtrlDownMs << " keydown Left Ctrl\n";
    out << kCtrlUpMs << " keyup Left Ctrl\n";
    out << kOptionClickMs - 400 << " move " << kOptionX << " " << kOptionY << "\n";
    out << kOptionClickMs << " click " << kOptionX << " " << kOptionY << "\n";
    out << ShotLines(folder, kShots);
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(kOptionClickMs + 15000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();

  const std::vector<Shot> shots = ReadShots(folder, kShots);
  ASSERT_GT(shots.size(), 20u) << "the program ended early or took no shots";
  int reachedMs = -1;
  int lastShotMs = 0;
  for (const Shot& s : shots) {
    lastShotMs = s.ms;
    if (s.ms < kCtrlDownMs) {
      EXPECT_FALSE(AtTheChoice(s)) << s.ms << ": the scene went on without input";
    } else if (reachedMs < 0 && AtTheChoice(s)) {
      reachedMs = s.ms;
    } else if (reachedMs >= 0 && s.ms < kOptionClickMs) {
      // Neither the held Ctrl nor its release answers the choice.
      EXPECT_TRUE(AtTheChoice(s)) << s.ms;
    }
  }
  ASSERT_GE(reachedMs, 0) << "the held Ctrl never reached the choice";
  EXPECT_LE(reachedMs, kCtrlDownMs + kFewFramesMs);
  // Still running until the option's click, which ended it.
  EXPECT_GE(lastShotMs, kOptionClickMs - 100);
}

}  // namespace
}  // namespace tsumugi::test
