// The sample game's first scene played by the real program under SDL's dummy
// drivers: it runs through its fades and ends by itself with exit 0.
#include <gtest/gtest.h>

#include <chrono>

#include "kit/game_folder.h"
#include "kit/sample_game.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// The scene's fades take about eight seconds.
constexpr int kSceneLimitMs = 30000;

TEST(SampleSceneProgramTest, PlaysTheFirstSceneAndEndsWithExitZero) {
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  // A title of its own: the sample under its own title may run beside it.
  game.title = kit::UniqueTitle("sample-scene-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const auto start = std::chrono::steady_clock::now();
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), DummyDriverEnv());
  ASSERT_TRUE(child.started());
  // Still playing after the title's fade has begun.
  EXPECT_FALSE(child.Wait(1500)) << child.stderrText();
  ASSERT_TRUE(child.Wait(kSceneLimitMs)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The fades ran at their speeds rather than being passed over.
  EXPECT_GE(elapsed, std::chrono::seconds(5));
  EXPECT_EQ(child.stderrText(), "");
}

}  // namespace
}  // namespace tsumugi::test
