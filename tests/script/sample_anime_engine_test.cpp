// The sample game's star: story script 3 plays the layer animation of
// definition entry 40 on the left character's layer, and the composed frames
// show its pictures one after another before the star goes and 紬 comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/sample_game.h"
#include "state/layers.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// The middle of the star in sprite pictures 40, 41 and 42 (sample/characters.txt).
constexpr uint32_t kStarColours[3] = {0xfff4c0, 0xffd870, 0xff9a40};
constexpr int kStarX = 700, kStarY = 90;

bool Near(uint32_t pixel, uint32_t colour) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((pixel >> shift) & 0xff) - int((colour >> shift) & 0xff)) > 6) return false;
  return true;
}

// 0-2 the star picture the point shows, -1 none of them.
int StarShown(uint32_t pixel) {
  for (int k = 0; k < 3; ++k)
    if (Near(pixel, kStarColours[k])) return k;
  return -1;
}

class SampleAnimeEngineTest : public EngineHarness {};

TEST_F(SampleAnimeEngineTest, TheStarTwinklesThroughItsFramesAndGoes) {
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  ASSERT_GE(game.storyScripts.size(), 4u);
  game.systemScripts = {"%SetMode(0);%SetBackGround(3,0);%LoadAdvScript(3);"};
  ASSERT_TRUE(Start().running);
  // One loop turn and one composed frame at a time, as the two threads
  // share the frame period; the star's pictures as the frames show them,
  // each run of equal pictures once.
  std::vector<int> seen;
  bool animated = false;
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(Turns(1));
    Render();
    const int shown = StarShown(platform.frames.back().at(kStarX, kStarY) & 0xffffff);
    if (shown >= 0 && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
    if ((LayerTable[LayerCharacterA].state & LayerStateLayerAnime) != 0) animated = true;
    if (animated && !seen.empty() && shown < 0) break;
  }
  EXPECT_TRUE(animated);
  EXPECT_EQ(seen, std::vector<int>({0, 1, 2, 1, 0})) << "pictures 40, 41, 42, 41, 40";
  EXPECT_EQ(StarShown(platform.frames.back().at(kStarX, kStarY) & 0xffffff), -1)
      << "the star has gone";
}

}  // namespace
}  // namespace tsumugi::test
