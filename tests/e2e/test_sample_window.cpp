// The sample's message window of the screen definitions, played by the real
// program under SDL's dummy drivers (system script 30 of the sample): its
// picture and buttons are shown; its hide button takes the window away and
// a click brings it back; its auto button lets the messages pass by
// themselves, so that the picture changes and the program ends without
// another click.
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
constexpr int kShotsUntilMs = 20000;
constexpr ShotTimes kShots{0, kShotsUntilMs, kShotEveryMs};
constexpr int kHideClickMs = 2500;
constexpr int kBackClickMs = 4000;
constexpr int kAutoClickMs = 5500;

// The colours of the sample's recipes: the body of the window picture
// (sprite 30), the inner face of the auto and hide buttons in the interface
// sheet (sprite 7), the dark band of background 3 under the window, and the
// panel of background 4.
constexpr unsigned kWindowBody = 0x203a66;
constexpr unsigned kAutoFace = 0x3f7a6a;
constexpr unsigned kHideFace = 0x2a3552;
constexpr unsigned kBandUnderWindow = 0x141826;
constexpr unsigned kSecondPicture = 0x1e2240;
// Where they are looked at: inside the window below the buttons, the
// middles of the auto and hide buttons, and high on the screen.
constexpr int kBodyX = 400, kBodyY = 540;
constexpr int kAutoX = 552, kAutoY = 458;
constexpr int kHideX = 752, kHideY = 458;
constexpr int kSkyX = 400, kSkyY = 300;

bool ShowsWindow(const Shot& s) {
  return Near(s.At(kBodyX, kBodyY), kWindowBody) && Near(s.At(kAutoX, kAutoY), kAutoFace) &&
         Near(s.At(kHideX, kHideY), kHideFace);
}
bool WindowHidden(const Shot& s) { return Near(s.At(kBodyX, kBodyY), kBandUnderWindow); }
bool ShowsSecondPicture(const Shot& s) { return Near(s.At(kSkyX, kSkyY), kSecondPicture); }

TEST(SampleWindowProgramTest, HideAndAutoButtonsOfTheDefinedWindow) {
  TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS();
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-window-e2e");
  game.systemScripts[0] = "%LoadSysScript(30);";
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << kHideClickMs - 400 << " move " << kHideX << " " << kHideY << "\n";
    out << kHideClickMs << " click " << kHideX << " " << kHideY << "\n";
    out << kHideClickMs + 100 << " move 400 100\n";
    out << kBackClickMs << " click 400 100\n";
    out << kAutoClickMs - 400 << " move " << kAutoX << " " << kAutoY << "\n";
    out << kAutoClickMs << " click " << kAutoX << " " << kAutoY << "\n";
    out << kAutoClickMs + 100 << " move 400 100\n";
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
  ASSERT_GT(shots.size(), 10u) << "the program ended early or took no shots";

  ShotSequence sequence(shots);
  ASSERT_TRUE(sequence.Next("the window with its buttons", ShowsWindow));
  EXPECT_LT(sequence.Current().ms, kHideClickMs);
  ASSERT_TRUE(sequence.Next("the window hidden by its button", WindowHidden));
  EXPECT_GT(sequence.Current().ms, kHideClickMs);
  EXPECT_LT(sequence.Current().ms, kBackClickMs);
  ASSERT_TRUE(sequence.Next("the window back after a click", ShowsWindow));
  EXPECT_GT(sequence.Current().ms, kBackClickMs);
  EXPECT_LT(sequence.Current().ms, kAutoClickMs);
  for (const Shot& s : shots)
    if (s.ms < kAutoClickMs) {
      EXPECT_FALSE(ShowsSecondPicture(s)) << s.ms;
    }
  // Auto mode passes the second message without a click.
  ASSERT_TRUE(sequence.Next("the next picture, reached in auto mode", ShowsSecondPicture));
  EXPECT_GT(sequence.Current().ms, kAutoClickMs);
  EXPECT_TRUE(ShowsWindow(sequence.Current()));
}

}  // namespace
}  // namespace tsumugi::test
