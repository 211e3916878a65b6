// The custom choice screen on the running engine: a definition with two
// windows for four options, the windows and texts it draws, the hover and
// click of overlapping mouse areas, each option's branch, the definition's
// limits and the quick buttons that stay live.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/render_lock.h"
#include "script/custom_select.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/window_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

constexpr kit::Bgr kNormal{200, 180, 160}, kRoll{20, 40, 60}, kRead{90, 90, 30};

// Options 1 and 2 have windows; every option has a mouse area; option 3's
// area overlaps option 2's (x 300-340 of y 300-340). Option 1 has a
// seventeenth area, and the definition's option 5 and -1 lines are dropped.
std::string Definition() {
  std::string d =
      "%SetSelectWindow(1,100,100,200,40,0,0);%SetRollWindow(1,100,100,200,40,0,40);"
      "%SetSelectWindow(2,100,300,240,40,0,0);%SetRollWindow(2,100,300,240,40,0,40);"
      "%SetReadedWindow(2,100,300,240,40,0,80);"
      "%SetSelectFont(1,110,104);%SetSelectFont(2,110,304);"
      "%SetMouseArea(100,100,200,40,1);%SetMouseArea(100,300,240,40,2);"
      "%SetMouseArea(300,300,200,40,3);%SetMouseArea(100,500,200,40,4);"
      "%SetSelectWindow(5,0,0,400,400,0,0);";
  for (int i = 0; i < 15; ++i) d += "%SetMouseArea(0,0,1,1,1);";
  d += "%SetMouseArea(600,0,100,100,1);$";
  return d;
}

class CustomSelectTest : public EngineHarness {
 protected:
  void StartGame(const std::string& setup = "") {
    game.title = kit::UniqueTitle("custom-select");
    game.systemScripts = {"%LoadAdvScript(0);"};
    std::string story = setup + "%SetSelectCst(0,1,0,0,0,7,0,0,\"あ\",\"い/nう\",\"え\",\"お\");";
    for (int k = 1; k <= 4; ++k) story += "#%SetFlag(" + std::to_string(k) + ");%MoveAll(1);";
    game.storyScripts = {story};
    kit::Picture sheet(800, 600, {}, 0);
    kit::FillRect(sheet, 0, 0, 240, 40, kNormal);
    kit::FillRect(sheet, 0, 40, 240, 40, kRoll);
    kit::FillRect(sheet, 0, 80, 240, 40, kRead);
    game.sprites = {kit::Picture(8, 8), sheet};
    game.definitions = {Definition()};
    ASSERT_TRUE(Start().running);
    for (int i = 0; i < 100 && GameMode != ModeCustomSelect; ++i) Turns(1);
    ASSERT_EQ(GameMode, ModeCustomSelect);
    platform.AdvanceMs(100);  // past the click guard
  }
  // The branch the script took: the flag it set, 0 none yet.
  int Branch() {
    for (int i = 0; i < 10; ++i) Turns(1);
    for (int k = 1; k <= 4; ++k)
      if (GameFlags[k] != 0) return k;
    return 0;
  }
};

kit::Bgr FramePixel(int x, int y) {
  const size_t at = (static_cast<size_t>(600 - 1 - y) * 800 + x) * 3;
  return {FrameBuffer[at], FrameBuffer[at + 1], FrameBuffer[at + 2]};
}

TEST_F(CustomSelectTest, TwoWindowsOfFourOptionsTheirTextsAndTheDefinitionsLimits) {
  StartGame();
  const CustomSelectStateRecord& s = CustomSelectState;
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.normalWindows[k].enabled, k <= 2 ? 1 : 0) << k;
  EXPECT_EQ(s.rollWindows[1].w11, 1);
  EXPECT_EQ(s.normalWindows[1].w11, 0);
  EXPECT_EQ(std::string(s.texts[2]), "\x82\xa2/n\x82\xa4");
  EXPECT_EQ(std::string(s.texts[4]), "\x82\xa8");
  EXPECT_EQ(s.mouseAreas[1][15].used, 1);
  EXPECT_EQ(s.mouseAreas[1][15].x, 0) << "the seventeenth area is dropped";
  EXPECT_EQ(s.textPositions[2].x, 110);
  // Option 2 was taken before (flag 7 unset here: its plain look stays).
  EXPECT_EQ(s.normalWindows[2].srcY, 0);

  {
    // Glyph 0 of option 1 and glyph 2 of option 2 drawn with full coverage.
    RenderLockGuard lock(RenderLock);
    for (int row = 0; row < 32; ++row) {
      for (int col = 0; col < 32; ++col) {
        std::memset(&TransitionMask[(static_cast<size_t>(row) * 880 + col) * 3], 255, 3);
        std::memset(&TransitionMask[(static_cast<size_t>(32 + row) * 880 + 64 + col) * 3], 255, 3);
      }
    }
  }
  PointTo(5, 5);
  Render();
  const kit::Bgr scene = FramePixel(600, 200);
  EXPECT_NE(FramePixel(150, 130), scene) << "option 1's window";
  EXPECT_EQ(FramePixel(150, 520), FramePixel(150, 560)) << "option 4 has no window";
  // Black through full coverage: 255 below 256 of the way down.
  const auto dark = [](kit::Bgr p) { return p.b < 2 && p.g < 2 && p.r < 2; };
  EXPECT_TRUE(dark(FramePixel(112, 106))) << "option 1's first glyph";
  EXPECT_FALSE(dark(FramePixel(112, 135))) << "31 rows of the cell, from its row 1";
  // Option 2's third glyph follows the line break: 32 lower, column 1 (the
  // pair itself took column 0 of the new line).
  EXPECT_TRUE(dark(FramePixel(110 + 24 + 2, 304 + 32 + 2)));
}

TEST_F(CustomSelectTest, TheLowerOptionOfOverlappingAreasIsHoveredAndClicked) {
  StartGame();
  PointTo(320, 320);  // in the areas of options 2 and 3
  EXPECT_EQ(CustomSelectState.hoverWindow.enabled, 1);
  EXPECT_EQ(CustomSelectState.hoverWindow.srcY, 40);
  EXPECT_EQ(CustomSelectState.hoverWindow.y, 300);
  PointTo(700, 300);
  EXPECT_EQ(CustomSelectState.hoverWindow.enabled, 0);
  LeftClickAt(320, 320);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(Branch(), 2);
}

class CustomSelectBranchTest : public CustomSelectTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(CustomSelectBranchTest, ClickingOptionKRunsBranchK) {
  StartGame();
  const int points[][2] = {{0, 0}, {150, 120}, {150, 320}, {400, 320}, {150, 520}};
  const int k = GetParam();
  LeftClickAt(points[k][0], points[k][1]);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(Branch(), k);
}

INSTANTIATE_TEST_SUITE_P(Options, CustomSelectBranchTest, ::testing::Values(1, 2, 3, 4));

TEST_F(CustomSelectTest, AReadMarkGivesTheReadLook) {
  StartGame("%SetFlag(7);");
  EXPECT_EQ(CustomSelectState.normalWindows[2].srcY, 80);
  EXPECT_EQ(CustomSelectState.normalWindows[1].srcY, 0) << "flag 0 is not set";
}

struct QuickCase {
  const char* name;
  uint8_t quickSaveExists;
  bool areaUnder;   // an option's mouse area under the button
  int32_t modeAfter;
  int branch;
};

TEST_F(CustomSelectTest, QuickLoadWithAndWithoutASave) {
  StartGame();
  const QuickCase cases[] = {
      {"no save, nothing under", 0, false, ModeCustomSelect, 0},
      {"a save: the question", 1, false, ModeConfirm, 0},
      {"no save: the option under it", 0, true, ModeText, 4},
  };
  for (const QuickCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameMode = ModeCustomSelect;
    UserSettings.QuickSaveExists = c.quickSaveExists;
    LayerTable[25].state = LayerStateShown;
    const int y = c.areaUnder ? 520 : 560;
    WindowLayoutTable[LayoutQuickLoad] = {140, y, 20, 10, 0, 0, 0, 0, 1, 0, 0, 0};
    LeftClickAt(150, y + 5);
    EXPECT_EQ(GameMode, c.modeAfter);
    EXPECT_EQ(Branch(), c.branch);
  }
}

}  // namespace
}  // namespace tsumugi::test
