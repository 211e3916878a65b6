// The keyboard hook on the running engine while a movie plays: with the
// Windows-key lock set, the combinations that stop the movie also clear the
// movie layer (no movie loaded any more); without it the movie is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "state/game_mode.h"
#include "state/layers.h"
#include "state/presentation.h"
#include "state/settings.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

struct HookCase {
  const char* name;
  bool fullScreen;
  bool lock;  // WindowsKeyLock, as AltRock sets it
  int key;    // pressed with the left Windows key held
  bool movieStopped;
  bool swallowed;
  bool minimized;
  bool fullScreenAfter;
};

class MovieHookTest : public EngineHarness, public ::testing::WithParamInterface<HookCase> {
 protected:
  MovieHookTest() {
    game.title = kit::UniqueTitle("movie-hook");
    game.systemScripts = {"%MoveAll(1,0);"};
  }
};

TEST_P(MovieHookTest, AStoppedMovieLeavesNoMovieState) {
  const HookCase& c = GetParam();
  ASSERT_TRUE(Start().running);
  Turns(3);
  ASSERT_NE(platform.keyHook(), nullptr) << "the start-up installs the hook";
  UserSettings.FullScreen = c.fullScreen ? 1 : 0;
  SetWindowsKeyLock(c.lock);
  GameMode = ModeMovie;
  LayerTable[LayerMovie].state = MovieStatePreview;

  platform.SetKey(VkLWin, true);
  platform.PushEvent({EventKind::KeyDown, 0, 0, 0, c.key});
  // The pump asks the hook; no frame tick runs here.
  PlatformEvent event{};
  const bool passed = platform.PollEvent(event);

  EXPECT_EQ(LayerTable[LayerMovie].state, c.movieStopped ? 0 : MovieStatePreview);
  EXPECT_EQ(!passed, c.swallowed);
  EXPECT_EQ(platform.minimized, c.minimized);
  EXPECT_EQ(UserSettings.FullScreen, c.fullScreenAfter ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MovieHookTest,
    ::testing::Values(
        HookCase{"WindowedLWithLock", false, true, 'L', true, true, true, false},
        HookCase{"WindowedLWithoutLock", false, false, 'L', false, false, true, false},
        HookCase{"WindowedEWithLock", false, true, 'E', false, false, false, false},
        HookCase{"LWithLock", true, true, 'L', true, true, true, false},
        HookCase{"LWithoutLock", true, false, 'L', false, true, false, true},
        HookCase{"EWithLock", true, true, 'E', true, true, false, false},
        HookCase{"RWithLock", true, true, 'R', true, true, false, false},
        HookCase{"FWithLock", true, true, 'F', true, true, false, false},
        HookCase{"F1WithLock", true, true, VkF1, true, true, false, false},
        HookCase{"PauseWithLock", true, true, VkPause, true, true, false, false},
        HookCase{"EWithoutLock", true, false, 'E', false, false, true, false},
        HookCase{"DWithLock", true, true, 'D', false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test
