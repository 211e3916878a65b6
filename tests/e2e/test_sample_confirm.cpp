// The sample game asks before it goes back to the title and before it
// quits, played by the real program under SDL's dummy drivers: the message
// window's EXIT button at the first message asks the title's question, yes
// brings the title picture back; Escape asks the quit's question, and yes
// ends the program with exit 0. The frames, taken by the input script's
// shots, show each question.
#include <gtest/gtest.h>

#include <cstdlib>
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

constexpr int kShotEveryMs = 200;
constexpr int kShotsUntilMs = 33000;
constexpr ShotTimes kShots{0, kShotsUntilMs, kShotEveryMs};
// The title menu is up after about three seconds; its first item starts the
// story, whose first message waits some eight seconds later: EXIT is
// clicked until the question is up.
constexpr int kStartItemMs = 4000;
constexpr int kExitFromMs = 11000;
constexpr int kExitUntilMs = 15000;
constexpr int kTitleYesMs = 16000;
constexpr int kEscapeMs = 25000;
constexpr int kQuitYesMs = 26500;

// The colours of sample/backgrounds.txt: the questions of picture 29 as the
// box pastes them, and the sun of the title's picture 0.
constexpr unsigned kTitleQuestion = 0xc05050;
constexpr unsigned kQuitQuestion = 0x5080c0;
constexpr unsigned kTitleSun = 0xfbe3b0;
bool AsksTitle(const Shot& s) { return Near(s.At(400, 284), kTitleQuestion); }
bool AsksQuit(const Shot& s) { return Near(s.At(400, 284), kQuitQuestion); }
bool ShowsTitle(const Shot& s) { return Near(s.At(600, 170), kTitleSun); }

TEST(SampleConfirmProgramTest, TheTitleAndTheQuitAskFirst) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-confirm-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << kStartItemMs - 400 << " move 400 528\n" << kStartItemMs << " click 400 528\n";
    out << "# EXIT of the message window, until the question is up\n";
    for (int ms = kExitFromMs; ms <= kExitUntilMs; ms += 500) out << ms << " click 760 584\n";
    out << kTitleYesMs << " click 300 317\n";
    out << kEscapeMs << " key Escape\n";
    out << kQuitYesMs << " click 300 317\n";
    out << ShotLines(folder, kShots);
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(kShotsUntilMs + 15000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();

  const std::vector<Shot> shots = ReadShots(folder, kShots);
  for (const Shot& shot : shots) {
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
  }
  ASSERT_GT(shots.size(), 50u) << "the program ended early or took no shots";

  ShotSequence sequence(shots);
  ASSERT_TRUE(sequence.Next("the title", ShowsTitle));
  ASSERT_TRUE(sequence.Next("the story", [](const Shot& s) { return !ShowsTitle(s); }));
  ASSERT_TRUE(sequence.Next("the title's question", AsksTitle));
  EXPECT_LT(sequence.Current().ms, kTitleYesMs);
  ASSERT_TRUE(sequence.Next("the title again after yes", ShowsTitle));
  EXPECT_GT(sequence.Current().ms, kTitleYesMs);
  EXPECT_LT(sequence.Current().ms, kEscapeMs);
  ASSERT_TRUE(sequence.Next("the quit's question", AsksQuit));
  EXPECT_GT(sequence.Current().ms, kEscapeMs);
  for (const Shot& s : shots) EXPECT_FALSE(AsksTitle(s) && AsksQuit(s));
}

}  // namespace
}  // namespace tsumugi::test
