// The sample game's first scene on the running engine, tick by tick: the
// title picture fades in, a black cover comes and goes, the scene changes
// with a cross-fade and fades out, and the program ends by itself. Frames
// are composed as the render thread would and looked at where each picture
// has a plain area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "common/loop_flags.h"
#include "kit/sample_game.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

struct Point {
  int x, y;
};
// Inside a plain rectangle of each picture of sample/backgrounds.txt.
constexpr Point kTitlePoint{400, 550};
constexpr Point kScenePoint{400, 500};
constexpr Point kSecondScenePoint{200, 200};
// The title menu's first item, which starts the story.
constexpr Point kStartItem{400, 528};

class SampleSceneTest : public EngineHarness {
 protected:
  SampleSceneTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("sample-scene");
  }

  // Runs loop turns until `done` holds; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Turns(1)) return done();
    }
    return done();
  }

  uint32_t Colour(int picture, Point p) const {
    const kit::Bgr c = game.backgrounds[static_cast<size_t>(picture)].At(p.x, p.y);
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  }

  // One byte blended at 255 onto what the frame held: d + floor((s - d) * 255 / 256).
  static uint32_t BlendAt255(uint32_t under, uint32_t over) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((under >> shift) & 0xff);
      const int s = static_cast<int>((over >> shift) & 0xff);
      const int product = (s - d) * 255;
      const int step = product >= 0 ? product / 256 : -((-product + 255) / 256);
      out |= static_cast<uint32_t>(d + step) << shift;
    }
    return out;
  }

  // The frame shows `colour` at p: two frames composed on a still scene,
  // the second the background blended at 255 over the first.
  void ExpectShows(uint32_t colour, Point p) {
    Render();
    ASSERT_FALSE(platform.frames.empty());
    const uint32_t first = platform.frames.back().at(p.x, p.y) & 0xffffff;
    Render();
    const uint32_t second = platform.frames.back().at(p.x, p.y) & 0xffffff;
    EXPECT_EQ(second, BlendAt255(first, colour)) << std::hex << colour;
    for (int shift : {0, 8, 16})
      EXPECT_LE(std::abs(int((second >> shift) & 0xff) - int((colour >> shift) & 0xff)), 1)
          << std::hex << second << " " << colour;
  }
};

TEST_F(SampleSceneTest, PlaysTheFirstSceneAndEndsTheProgram) {
  ASSERT_TRUE(Start().running);
  const LayerRecord& background = LayerTable[LayerBackground];
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  const LayerRecord& cover = LayerTable[LayerScreenFade];
  // A hold is a cross-fade to the picture shown: the script waits on layer 2.
  const auto holding = [&](int picture) {
    return background.imageId == picture && background.state == LayerStateShown &&
           second.state == LayerStateCrossFade && WaitLayer == LayerSecondBackground;
  };

  // The title fades in; the script waits on the background.
  ASSERT_TRUE(RunUntil([&] { return background.state == LayerStateFadeIn; }));
  EXPECT_EQ(background.imageId, 0);
  EXPECT_EQ(WaitLayer, LayerBackground);
  EXPECT_EQ(ScriptRunning, 0);
  ASSERT_TRUE(Turns(10));
  EXPECT_GT(background.alpha, 0);
  EXPECT_LT(background.alpha, 255);

  ASSERT_TRUE(RunUntil([&] { return holding(0); }));
  EXPECT_EQ(background.alpha, 255);
  ExpectShows(Colour(0, kTitlePoint), kTitlePoint);

  // The title menu waits for its first item.
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeMenu; }));
  ASSERT_TRUE(Turns(10));
  EXPECT_EQ(cover.state, 0);
  HandleLeftClick(kStartItem.x, kStartItem.y);

  // The black cover comes down over everything.
  ASSERT_TRUE(RunUntil([&] { return cover.state == LayerStateFadeIn; }));
  EXPECT_EQ(WaitLayer, LayerScreenFade);
  ASSERT_TRUE(RunUntil([&] { return cover.state == LayerStateShown; }));
  EXPECT_EQ(cover.alpha, 255);
  ExpectShows(0, kTitlePoint);

  // Under the cover the picture changes; the cover lifts off the scene.
  ASSERT_TRUE(RunUntil([&] { return cover.state == LayerStateFadeOut; }));
  EXPECT_EQ(background.imageId, 1);
  ASSERT_TRUE(RunUntil([&] { return holding(1); }));
  EXPECT_EQ(cover.state, 0);
  EXPECT_EQ(cover.alpha, 0);
  ExpectShows(Colour(1, kScenePoint), kScenePoint);

  // The cross-fade to the second scene: the new picture becomes the
  // background at its end.
  ASSERT_TRUE(RunUntil([&] { return background.imageId == 2; }));
  EXPECT_EQ(second.state, LayerStateCrossFade);
  const auto backgroundHolds = [&](uint32_t colour, Point p) {
    const size_t at = PixelOffset(p.x, p.y, ScreenWidth, ScreenHeight);
    const uint32_t pixel = (uint32_t{BackgroundPicture[at + 2]} << 16) |
                           (uint32_t{BackgroundPicture[at + 1]} << 8) | BackgroundPicture[at];
    return pixel == colour;
  };
  EXPECT_FALSE(backgroundHolds(Colour(2, kSecondScenePoint), kSecondScenePoint));
  ASSERT_TRUE(RunUntil([&] {
    return holding(2) && backgroundHolds(Colour(2, kSecondScenePoint), kSecondScenePoint);
  }));
  ExpectShows(Colour(2, kSecondScenePoint), kSecondScenePoint);

  // The picture fades out, and the story begins with its first message.
  ASSERT_TRUE(RunUntil([&] { return background.state == LayerStateFadeOut; }));
  EXPECT_EQ(WaitLayer, LayerBackground);
  ASSERT_TRUE(RunUntil([&] { return LayerTable[LayerMessageText].state != 0; }));
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Stop(), kExitOk);
}

TEST_F(SampleSceneTest, WithEffectsOffEveryFadeEndsInTheNextTick) {
  ASSERT_TRUE(Start().running);
  UserSettings.EffectFlag = 1;
  // Six timed changes, each over by the tick after it starts: the story's
  // first message comes in far fewer turns than the fades take at their
  // speeds (about 250 ticks).
  for (int turn = 0; turn < 60 && LayerTable[LayerMessageText].state == 0; ++turn) {
    ASSERT_TRUE(Turns(1));
    if (GameMode == ModeMenu) HandleLeftClick(kStartItem.x, kStartItem.y);
  }
  EXPECT_NE(LayerTable[LayerMessageText].state, 0);
  EXPECT_EQ(Stop(), kExitOk);
}

}  // namespace
}  // namespace tsumugi::test
