// The sample game's title menu on the running engine: built by a menu script
// of its definition archive, drawn over the title picture, lit under the
// pointer; its first item starts the story, the second opens the list of
// saved games (and the right button leads back), the third asks before the
// program ends.
#include <gtest/gtest.h>

#include <functional>

#include "common/loop_flags.h"
#include "kit/sample_game.h"
#include "kit/save.h"
#include "platform/files.h"
#include "shell/pointer_input.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "support/engine_harness.h"
#include "system/confirm_box.h"

namespace tsumugi::test {
namespace {

struct Item {
  int x, y;        // a point of its plate left of its label
  int sheetY;      // its row in the menu's sheet
};
constexpr Item kStart{325, 528, 0};
constexpr Item kLoad{325, 558, 32};
constexpr Item kQuit{325, 586, 64};
constexpr int kMenuSheet = 8;
constexpr int kTitlePicture = 0;

class TitleMenuTest : public EngineHarness {
 protected:
  TitleMenuTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("title-menu");
  }

  bool RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Turns(1)) return done();
    }
    return done();
  }

  void StartOnTheMenu() {
    ASSERT_TRUE(Start().running);
    ASSERT_TRUE(RunUntil([] { return GameMode == ModeMenu; }));
    ASSERT_TRUE(Turns(3));
  }

  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
    ASSERT_TRUE(Turns(1));
  }

  // One byte of a sheet pixel laid over the picture through its mask at
  // full strength: the masked blend, then the plain one, both at 255.
  static int Over(int under, int over) {
    const auto step = [](int d, int s) {
      const int product = (s - d) * 255;
      return d + (product >= 0 ? product / 256 : -((-product + 255) / 256));
    };
    const int masked = step(under, over);
    return step(under, masked);
  }
  kit::Bgr Expected(int x, int y, int sheetX, int sheetY) const {
    const kit::Bgr under = game.backgrounds[kTitlePicture].At(x, y);
    const kit::Bgr over = game.sprites[kMenuSheet].At(sheetX, sheetY);
    return {static_cast<uint8_t>(Over(under.b, over.b)),
            static_cast<uint8_t>(Over(under.g, over.g)),
            static_cast<uint8_t>(Over(under.r, over.r))};
  }
  kit::Bgr Shown(int x, int y) {
    Render();
    const uint32_t p = platform.frames.back().at(x, y);
    return {static_cast<uint8_t>(p & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
            static_cast<uint8_t>((p >> 16) & 0xff)};
  }
};

TEST_F(TitleMenuTest, TheMenuIsDrawnAndLitUnderThePointer) {
  StartOnTheMenu();
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(LayerTable[LayerParts].state, LayerStateShown);
  for (const Item& item : {kStart, kLoad, kQuit}) {
    SCOPED_TRACE(item.y);
    EXPECT_EQ(Shown(item.x, item.y), Expected(item.x, item.y, item.x - 320, item.sheetY + 12));
  }
  // The lit look of the item under the pointer lies 200 pixels to the right
  // in the sheet; the others keep theirs.
  PointAt(kLoad.x, kLoad.y);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
  EXPECT_EQ(Shown(kLoad.x, kLoad.y), Expected(kLoad.x, kLoad.y, kLoad.x - 120, kLoad.sheetY + 12));
  EXPECT_EQ(Shown(kStart.x, kStart.y), Expected(kStart.x, kStart.y, kStart.x - 320, 12));
  EXPECT_NE(Shown(kLoad.x, kLoad.y), Expected(kLoad.x, kLoad.y, kLoad.x - 320, kLoad.sheetY + 12));
  PointAt(100, 100);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(TitleMenuTest, TheFirstItemStartsTheStory) {
  StartOnTheMenu();
  HandleLeftClick(kStart.x, kStart.y);
  EXPECT_EQ(GameMode, ModeMenuJump);
  EXPECT_EQ(CurrentScriptNumber, 2);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(LayerTable[LayerParts].state, 0);  // the menu is gone
  ASSERT_TRUE(RunUntil([] { return LayerTable[LayerMessageText].state != 0; }));
  EXPECT_TRUE(IsStoryArchiveSelected());
  EXPECT_EQ(CurrentScriptNumber, 0);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(TitleMenuTest, TheSecondItemListsTheSavedGamesAndTheRightButtonLeadsBack) {
  kit::SaveFields saved;
  saved.title = kit::SaveText<48>(kit::ToCp932("夕暮れの丘"));
  ASSERT_TRUE(MakeGameDirectory("data"));
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save02.pkd"),
                             kit::BuildSlotSave(saved, {2025, 1, 0, 2, 3, 4, 5, 0},
                                                kit::Bytes(147456, 0))));
  StartOnTheMenu();
  HandleLeftClick(kLoad.x, kLoad.y);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeListMenu; }));
  for (int row = 0; row < 14; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(MenuSlot[row].target, row);
    EXPECT_EQ(MenuSlot[row].extra, row == 2 ? 1 : 0);
    EXPECT_EQ(MenuSlot[row].y, 64 + 34 * row);
  }
  // Only the row with a save file is lit.
  PointAt(100, MenuSlot[1].y + 5);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  PointAt(100, MenuSlot[2].y + 5);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerClickIcon].speed, 2);

  HandleRightClick(400, 300);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeMenu; }));
  ASSERT_TRUE(RunUntil([] { return LayerTable[LayerBackground].state == LayerStateShown; }));
  EXPECT_EQ(LayerTable[LayerBackground].imageId, kTitlePicture);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, 0);
  EXPECT_EQ(Shown(kStart.x, kStart.y), Expected(kStart.x, kStart.y, kStart.x - 320, 12));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(TitleMenuTest, TheThirdItemAsksBeforeTheProgramEnds) {
  StartOnTheMenu();
  HandleLeftClick(kQuit.x, kQuit.y);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeConfirm; }));
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  // No: the title menu comes back.
  ClickConfirmBox(500, 317);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeMenu; }));
  EXPECT_EQ(LayerTable[LayerParts].state, LayerStateShown);
  EXPECT_EQ(QuitFlag.load(), 0);
  // Yes: the program ends.
  HandleLeftClick(kQuit.x, kQuit.y);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeConfirm; }));
  ClickConfirmBox(300, 317);
  EXPECT_NE(QuitFlag.load(), 0);
  EXPECT_EQ(Stop(), kExitOk);
}

}  // namespace
}  // namespace tsumugi::test
