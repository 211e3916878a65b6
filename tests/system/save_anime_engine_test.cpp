// A saved game keeps the animations: the five animation slots whole and the
// counters of the layer animations come back from the file, the layer
// animation's frames are read again from its definition, and the saved
// frame is drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/picture.h"
#include "state/animations.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "support/engine_harness.h"
#include "system/save_files.h"

namespace tsumugi::test {
namespace {

class SaveAnimeEngineTest : public EngineHarness {
 protected:
  SaveAnimeEngineTest() {
    game.backgrounds.assign(30, kit::Picture(800, 600, {20, 20, 20}));
    game.sprites = {kit::Picture(800, 600, {}, 0), kit::Picture(800, 600, {200, 40, 40}),
                    kit::Picture(800, 600, {40, 200, 40}), kit::Picture(800, 600, {40, 40, 200})};
    game.definitions = {
        "$",
        "%SetFile(4,100,0);%SetFile(5,200,1);%SetFile(6,300,2);$",
        "%Anime_SetFrame(1,0,3,0,0,0,0,800,600);%Anime_SetFrame(2,1,3,5,6,7,8,400,300);"
        "%Anime_SetFrame(3,2,3,0,0,0,0,800,600);$"};
    game.systemScripts = {
        "%SetBackGround(1,0);%SetCharactor(1,0,0,0,0,800,600,0,0);%Anime_Setup(0,2);"
        "%Anime_Srart(0,1,3);%LoadAnimeFile(1,2,2);%StartAnime(2,1,0);%MoveAll(1);"};
  }
};

std::vector<uint8_t> Bytes(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + n);
}

TEST_F(SaveAnimeEngineTest, TheAnimationStateComesBackAndGoesOn) {
  ASSERT_TRUE(Start().running);
  for (int i = 0; i < 30 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  ASSERT_EQ(ClickWaitCount, 1);
  for (int i = 0; i < 4; ++i) Render();  // frame 1, one tick into it
  AnimeSlot[2].frame = 1;
  AnimeSlot[2].pause = 77;
  const LayerRecord layer = LayerTable[LayerCharacterA];
  ASSERT_EQ(layer.speed, 1);
  ASSERT_EQ(LayerAnimation[0].tickCounter, 1);
  const std::vector<uint8_t> slots = Bytes(AnimeSlot, sizeof AnimeSlot);
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));

  std::memset(AnimeSlot, 0, sizeof AnimeSlot);
  LayerAnimation[0].endCount = 0;
  LayerAnimation[0].tickCounter = 9;
  LayerAnimation[0].frames[1].x = 999;
  LayerTable[LayerCharacterA] = {};
  std::fill(LayerPictureA.begin(), LayerPictureA.end(), 0);
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));

  EXPECT_EQ(Bytes(AnimeSlot, sizeof AnimeSlot), slots);
  EXPECT_EQ(LayerAnimation[0].endCount, 3) << "from the file";
  // The definition runs again: its frames, its ticks per frame, and the
  // tick counter restarted.
  const LayerAnimationFrame& f = LayerAnimation[0].frames[1];
  EXPECT_EQ(std::vector<int32_t>({f.picture, f.x, f.y, f.srcX, f.srcY, f.width, f.height}),
            std::vector<int32_t>({2, 5, 6, 7, 8, 400, 300}));
  EXPECT_EQ(LayerAnimation[0].ticksPerFrame, 3);
  EXPECT_EQ(LayerAnimation[0].tickCounter, 0);
  const LayerRecord& restored = LayerTable[LayerCharacterA];
  EXPECT_EQ(restored.speed, 1);
  EXPECT_EQ(restored.state, LayerStateLayerAnimeAlt | LayerStateCharacterEffect);
  EXPECT_EQ(restored.imageId, 2);
  EXPECT_EQ(LayerPictureA[0], 40) << "the saved frame's picture is drawn again";
  EXPECT_EQ(LayerPictureA[1], 200);
  EXPECT_EQ(restored.width, 400);
}

// Through the real road: the quick-save button, the quick-load button, its
// question and both fades. The restored layer is drawn alone at full
// strength while the load runs, and its loop goes on once it has ended.
class QuickLoadAnimeTest : public SaveAnimeEngineTest {
 protected:
  QuickLoadAnimeTest() {
    game.title = kit::UniqueTitle("quick-load-anime");
    game.systemScripts = {"%LoadAdvScript(0);"};
    game.storyScripts = {
        "%SetMode(0);%SetBackGround(1,0);%SetCharactor(1,0,0,0,0,800,600,0,0);%Anime_Setup(0,2);"
        "%Anime_Srart(0,1,3);%SetWindow(0,10,0);%SetMessage(255,255,255,0,0,\"う\");%MoveAll(1);"};
  }
  void ClickAt(int x, int y) {
    platform.SetCursorPos(x, y);
    Turns(1);
    platform.AdvanceMs(100);
    platform.PushEvent({EventKind::LButtonDown, x, y});
    platform.PushEvent({EventKind::LButtonUp, x, y});
    Turns(2);
  }
  bool Waiting() const { return GameMode == ModeText && ClickWaitCount > 0 && ScriptRunning == 0; }
};

TEST_F(QuickLoadAnimeTest, ALoopingAnimationRunsOnAfterTheLoad) {
  ASSERT_TRUE(Start().running);
  UserSettings.FontRank = 0;
  for (int i = 0; i < 100 && !Waiting(); ++i) Turns(1);
  ASSERT_TRUE(Waiting());
  for (int i = 0; i < 4; ++i) Render();
  ASSERT_EQ(LayerTable[LayerCharacterA].speed, 1);
  ClickAt(760, 489);  // QSAVE
  ASSERT_EQ(UserSettings.QuickSaveExists, 1);
  for (int i = 0; i < 5; ++i) Render();  // the loop moves on past the saved frame

  ClickAt(760, 513);  // QLOAD, then yes
  ASSERT_EQ(GameMode, ModeConfirm);
  ClickAt(300, 317);
  ASSERT_TRUE(WaitLayer != 0);
  bool sawTheEffectBit = false;
  for (int i = 0; i < 400 && !(WaitLayer == 0 && Waiting()); ++i) {
    Turns(1);
    sawTheEffectBit |= (LayerTable[LayerCharacterA].state & LayerStateCharacterEffect) != 0;
  }
  ASSERT_TRUE(Waiting());
  EXPECT_FALSE(sawTheEffectBit) << "the load's own ends take the bit off again";
  const LayerRecord& layer = LayerTable[LayerCharacterA];
  EXPECT_EQ(layer.state, LayerStateLayerAnimeAlt);
  // The loop goes on from the saved frame: 1, 2, 0, 1 ... three composed
  // frames each, its picture drawn every frame.
  std::vector<int32_t> frames;
  std::vector<int32_t> pictures;
  for (int i = 0; i < 9; ++i) {
    Render();
    frames.push_back(layer.speed);
    // Sprites 1-3 are blue, green and red; (10, 10) lies in every frame's cut.
    const uint8_t* p = LayerPictureA.data() + (size_t{589} * 800 + 10) * 3;
    pictures.push_back(p[0] == 200 ? 1 : p[1] == 200 ? 2 : p[2] == 200 ? 3 : 0);
  }
  EXPECT_EQ(frames, std::vector<int32_t>({1, 1, 2, 2, 2, 0, 0, 0, 1}));
  // Each step decodes the picture of the frame it started on.
  EXPECT_EQ(pictures, std::vector<int32_t>({2, 2, 2, 3, 3, 3, 1, 1, 1}));
}

}  // namespace
}  // namespace tsumugi::test
