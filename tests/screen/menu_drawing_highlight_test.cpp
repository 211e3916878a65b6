// Over the menus: the hover highlight, the counter of the hovered item's
// link, the roll animation of the hovered slot, and the title animations,
// each moving one step per composed frame.
#include <gtest/gtest.h>

#include <vector>

#include "menu_drawing_fixture.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::SameFrame;

// The click icon layer describes the highlight: its speed field is the index of the hovered item,
// here 5, and that index picks the MenuLink record to show.
class MenuHighlight : public test::MenuDrawingTest {
 protected:
  void SetUp() override {
    MenuDrawingTest::SetUp();
    GameMode = ModeMenu;
    LayerTable[LayerClickIcon] = {100, 100, 300, 20, 200, 40, 255, 0, LayerStateShown, 5};
  }
};

TEST_F(MenuHighlight, TheHoveredItemsLinkReadsUnlockedOfTotal) {
  MenuLinkRecord& link = MenuLink[5];
  link = {400, 300, 8, 16, 500, 60, 0, 0, 16, 12, 0, 3};
  MenuLink[4] = {200, 300, 8, 16, 500, 60, 0, 0, 16, 9, 0, 1};  // not hovered
  ModelFrame model(FrameBuffer);
  Parts(model, 100, 100, 200, 40, 300, 20, 255);
  // 3, separator, 1, 2 from left to right.
  Parts(model, 400, 300, 8, 16, 500 + 2 * 8, 60, 255);
  // Digits are placed from right to left, starting with the total's units at x 400. A tens digit
  // lies 9 pixels left of its units, and digit d is read at 500 + 8 * d. The separator is the cell
  // after the nine, at 580.
  Parts(model, 391, 300, 8, 16, 500 + 1 * 8, 60, 255);
  Parts(model, 383, 300, 8, 16, 500 + 10 * 8, 60, 255);
  Parts(model, 375, 300, 8, 16, 500 + 3 * 8, 60, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  // Two-digit unlocked counts and a one-digit total.
  link.total = 7;
  link.unlocked = 11;
  ModelFrame second(FrameBuffer);
  Parts(second, 100, 100, 200, 40, 300, 20, 255);
  Parts(second, 400, 300, 8, 16, 500 + 7 * 8, 60, 255);
  // After a one-digit total the separator stands 10 pixels to the left, at 390; after a two-digit
  // total it stood 8 pixels left of the tens.
  Parts(second, 390, 300, 8, 16, 500 + 10 * 8, 60, 255);
  Parts(second, 382, 300, 8, 16, 500 + 1 * 8, 60, 255);
  Parts(second, 373, 300, 8, 16, 500 + 1 * 8, 60, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, second.pixels));
}

TEST_F(MenuHighlight, ARollPlayedOnceHoldsItsFirstPictureAndLetsTheScriptRun) {
  LayerTable[LayerClickIcon].state = LayerStateShown;
  LayerRecord& roll = LayerTable[LayerSlotRoll];
  // Four pictures of 32 x 24, two a row.
  roll = {50, 400, 0, 300, 32, 24, 0, 2, SlotRollOnce, 4};
  ScriptRunning = 0;
  // The record asks for 4 pictures of 2 frames each, with alpha as the frame counter. That makes 8
  // frames, after which the first picture stays.
  const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 0};
  for (int frame = 0; frame < 11; ++frame) {
    const int picture = expected[frame];
    ModelFrame model(FrameBuffer);
    Parts(model, 100, 100, 200, 40, 300, 20, 255);
    Parts(model, 50, 400, 32, 24, 32 * (picture % 2), 300 + 24 * (picture / 2), 255);
    Render();
    ASSERT_TRUE(SameFrame(FrameBuffer, model.pixels)) << "frame " << frame;
    // The script must keep waiting through the first seven frames; the release is checked only
    // after the last one.
    if (frame < 7) {
      EXPECT_EQ(ScriptRunning, 0) << frame;
    }
  }
  EXPECT_EQ(roll.state, SlotRollHeld);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(MenuHighlight, ALoopingRollWrapsAroundItsPictures) {
  LayerRecord& roll = LayerTable[LayerSlotRoll];
  roll = {50, 400, 0, 300, 32, 24, 0, 3, SlotRollLoop, 3};
  std::vector<int32_t> alphas;
  for (int frame = 0; frame < 8; ++frame) {
    Render();
    alphas.push_back(roll.alpha);
  }
  // The counter returns to 0 after 6 frames, not after 3 * 3 = 9 as the two fields might suggest.
  EXPECT_EQ(alphas, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1, 2}));
}

TEST_F(MenuHighlight, TitleAnimationsPlayTheirSegmentsThenPause) {
  LayerTable[LayerClickIcon].state = 0;
  LayerTable[LayerObjectAnime].state = 1;
  TitleAnimeRecord& a = TitleAnime[1];
  a.segmentCount = 2;
  a.pauseLength = 2;
  a.state = TitleAnimePlaying;
  a.pictureCount = 2;
  a.pictureWidth = 16;
  // A segment gives its frames, place, size, source and the movement per frame: the first lasts 2
  // frames and moves by 5 and 3. The second lasts 1 frame and reads at 64 + 16 = 80, since the
  // picture offset uses pictureWidth and not the segment's own width of 24.
  a.segments[0] = {2, 10, 20, 16, 8, 0, 100, 5, 3};
  a.segments[1] = {1, 300, 40, 24, 8, 64, 120, 0, 0};
  struct Step {
    bool drawn;
    int x, y, w, srcX, srcY;
  };
  // Picture counter 0, 1, 2, 3: pictures 0, 0, 1 ...
  const Step steps[] = {{true, 10, 20, 16, 0, 100},  {true, 15, 23, 16, 0, 100},
                        {true, 300, 40, 24, 80, 120}, {false, 0, 0, 0, 0, 0},
                        {false, 0, 0, 0, 0, 0},       {true, 10, 20, 16, 16, 100}};
  // The picture counter runs on across segments and stands still during the two pause frames. The
  // restarted first segment therefore shows picture 1, at source column 16.
  for (const Step& s : steps) {
    ModelFrame model(FrameBuffer);
    if (s.drawn) Parts(model, s.x, s.y, s.w, 8, s.srcX, s.srcY, 255);
    Render();
    ASSERT_TRUE(SameFrame(FrameBuffer, model.pixels)) << s.x;
  }
  EXPECT_EQ(a.state, TitleAnimePlaying);
  EXPECT_EQ(a.segment, 0);
  EXPECT_EQ(a.frameCounter, 1);
}

}  // namespace
}  // namespace tsumugi
