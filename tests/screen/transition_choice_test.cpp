// The choice presentations of LayerSelection: how the buttons move, how many
// steps each kind takes and the mode the choice is left in.
#include <gtest/gtest.h>

#include "state/choices.h"
#include "state/menus.h"
#include "transition_fixture.h"

namespace tsumugi {
namespace {

using test::TransitionTest;

// Steps the choice presentations one at a time and compares button positions, step counts and the
// mode left behind. A test sets SavedGameMode, starts a presentation, then places the buttons, and
// steps until WaitLayer drops to 0. The kind selects the movement, and the saved mode decides
// which choice or text mode follows. Buttons, layers and modes are global, so starting a
// presentation also resets the menu objects, and buttons must be placed after it.
class ChoiceTest : public TransitionTest {
 protected:
  LayerRecord& StartPresentation(int32_t kind, int n) {
    for (MenuObjectRecord& o : MenuObject) o = {};
    LayerRecord& r = Start(LayerSelection, LayerStateChoicePresentation, 0, kind);
    // The layer stores the number of buttons less two, so 0 stands for two buttons and 2 for four.
    r.imageId = n - 2;
    r.y = 0;
    r.speed = 0;
    // A mode that no presentation here ends in, so a final mode must have been set by the steps.
    GameMode = ModeTelop;
    return r;
  }
  void SetButtons(int n, int32_t x, int32_t y, int32_t w, int32_t srcX, int32_t kind) {
    for (int i = 0; i < n; ++i) {
      MenuObject[i].x = x;
      MenuObject[i].y = y;
      MenuObject[i].w = w;
      MenuObject[i].h = 48;
      MenuObject[i].srcX = srcX;
      MenuObject[i].kind = kind;
    }
  }
  // Counts the steps until the wait ends and expects each to report 1, the last included. The
  // limit of 200 keeps a presentation that never ends from hanging the test.
  int StepsToEnd() {
    int steps = 0;
    while (WaitLayer != 0 && steps < 200) {
      EXPECT_EQ(StepTransition(), 1);
      ++steps;
    }
    return steps;
  }
};

TEST_F(ChoiceTest, SpreadMovesFourStepsThenTakesTheRows) {
  SavedGameMode = ModeText;
  LayerRecord& r = StartPresentation(1, 2);
  SetButtons(2, 76, 246, 664, 76, 1);
  r.speed = 2;
  for (int i = 0; i < 4; ++i) StepTransition();
  // In four steps the buttons move 48 pixels apart from 246, one up and one down.
  EXPECT_EQ(MenuObject[0].y, 198);
  EXPECT_EQ(MenuObject[1].y, 294);
  EXPECT_EQ(WaitLayer, LayerSelection);
  EXPECT_EQ(StepTransition(), 1);
  // The fifth step puts them on the rows for two buttons, 78 apart, although they had already
  // moved beyond those rows.
  EXPECT_EQ(MenuObject[0].y, 206);
  EXPECT_EQ(MenuObject[1].y, 284);
  EXPECT_EQ(r.state, LayerStateShown);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(GameMode, ModeChoice2);
  EXPECT_EQ(ScriptRunning, 0);  // the choice waits for its pick
}

TEST_F(ChoiceTest, FromAnotherModeTheChoiceIsTheFreeOne) {
  SavedGameMode = ModeTextFree;
  StartPresentation(1, 4);
  SetButtons(4, 76, 246, 664, 76, 1);
  EXPECT_EQ(StepsToEnd(), 5);
  EXPECT_EQ(MenuObject[0].y, 128);
  EXPECT_EQ(MenuObject[1].y, 206);
  EXPECT_EQ(MenuObject[2].y, 284);
  EXPECT_EQ(MenuObject[3].y, 362);
  EXPECT_EQ(GameMode, ModeChoice4Free);
  EXPECT_EQ(SavedGameMode, 0);
}

// The buttons start at y 0 and move 40 a step, so four steps bring the second to 160. The first is
// on its row 168 by then and must stay there while the others go on.
TEST_F(ChoiceTest, DropRisesToTheRowsAndEndsByItsStepCount) {
  SavedGameMode = ModeChoice2;
  LayerRecord& r = StartPresentation(3, 3);
  SetButtons(3, 76, 0, 664, 76, 1);
  for (int i = 0; i < 4; ++i) StepTransition();
  EXPECT_EQ(MenuObject[0].y, 168);  // 160 passed 128
  EXPECT_EQ(MenuObject[1].y, 160);
  // Four steps were taken above, so the helper counts only the remaining four.
  EXPECT_EQ(StepsToEnd() + 4, 8);
  EXPECT_EQ(MenuObject[0].y, 168);
  EXPECT_EQ(MenuObject[1].y, 246);
  EXPECT_EQ(MenuObject[2].y, 324);
  EXPECT_EQ(r.speed, 3);
  EXPECT_EQ(GameMode, ModeChoice3);
}

TEST_F(ChoiceTest, UnrollCountsEachButtonOnceAsItArrives) {
  SavedGameMode = ModeText;
  LayerRecord& r = StartPresentation(2, 2);
  SetButtons(2, 0, 206, 0, 76, 0);
  // A negative width holds the second button back: it is still at x 40 when the first has arrived,
  // and needs one more step.
  MenuObject[1].w = -120;
  for (int i = 0; i < 8; ++i) StepTransition();
  EXPECT_EQ(MenuObject[0].x, 76);
  EXPECT_EQ(MenuObject[0].w, 664);
  EXPECT_EQ(r.speed, 1);
  EXPECT_EQ(MenuObject[1].x, 40);
  EXPECT_EQ(StepsToEnd() + 8, 9);
  // The first button rests in place during the ninth step and must not be counted again.
  EXPECT_EQ(r.speed, 2);
  EXPECT_EQ(MenuObject[1].x, 76);
  EXPECT_EQ(GameMode, ModeChoice2);
  EXPECT_EQ(SavedGameMode, ModeText);  // only spread, drop and wipe reset it
}

// Runs the wipe for two, three and four buttons, with even and odd ones starting from opposite
// sides.
class WipeTest : public ChoiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(WipeTest, EndsWithTheFinalGeometry) {
  const int n = GetParam();
  SavedGameMode = ModeText;
  LayerRecord& r = StartPresentation(4, n);
  for (int i = 0; i < n; ++i) {
    MenuObject[i] = {};
    // Even buttons start at the left edge and odd ones at x 800, all with width 0.
    MenuObject[i].x = i % 2 == 0 ? 0 : 800;
    MenuObject[i].srcX = i % 2 == 0 ? 720 : 80;
    MenuObject[i].kind = 1;
  }
  const int steps = StepsToEnd();
  // Below 200 means that the wipe ended by itself and not through the limit of the helper.
  EXPECT_LT(steps, 200);
  EXPECT_GT(steps, 1);
  // Every button ends where the widening ones arrive, also when the wipe
  // ends before they do and for the narrowing ones, which had nothing to
  // narrow.
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(MenuObject[i].x, 80) << i;
    EXPECT_EQ(MenuObject[i].w, 656) << i;
    EXPECT_EQ(MenuObject[i].srcX, 80) << i;
  }
  EXPECT_EQ(r.speed, n);
  // The modes for two, three and four buttons are consecutive, 9 to 11.
  EXPECT_EQ(GameMode, 7 + n);
}

INSTANTIATE_TEST_SUITE_P(Options, WipeTest, ::testing::Values(2, 3, 4));

// Only the picked button slides at first; the other is released once the first has moved far
// enough. When both are gone the layer is cleared, the script runs again, and timer and countdown
// are reset.
TEST_F(ChoiceTest, SlideOutAfterAPickStartsTheBranch) {
  SavedGameMode = ModeChoice2;
  LayerRecord& r = StartPresentation(5, 2);
  SetButtons(2, 76, 206, 664, 76, 1);
  MenuObject[0].kind = MenuObjectSliding;
  MenuObject[kCountdownObject].w = 800;
  ChoiceTimer.phase = ChoiceTimerCounting;
  LayerTable[16].state = 1;
  LayerTable[16].imageId = 1;
  StepTransition();
  // One step moves the button 80 pixels, from 76 to 156, while the second still waits.
  EXPECT_EQ(MenuObject[0].x, 156);
  EXPECT_EQ(MenuObject[0].w, 640);  // cut at the right edge
  EXPECT_EQ(MenuObject[1].x, 76);
  StepTransition();
  StepTransition();  // 316: the next button starts
  EXPECT_EQ(MenuObject[1].kind, MenuObjectSliding);
  EXPECT_EQ(StepsToEnd() + 3, 12);
  EXPECT_EQ(MenuObject[0].kind, 0);
  EXPECT_EQ(MenuObject[1].kind, 0);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(ChoiceTimer.phase, 0);
  EXPECT_EQ(MenuObject[kCountdownObject].w, 0);
  EXPECT_EQ(LayerTable[16].srcX, 28);
}

// The saved text mode decides between the two window modes; the movement is the same for both.
TEST_F(ChoiceTest, SingleButtonUnrollsIntoTheWindowChoiceMode) {
  for (int32_t saved : {ModeText, ModeTextFree}) {
    SavedGameMode = saved;
    LayerRecord& r = StartPresentation(32, 2);
    r.imageId = 0;
    SetButtons(1, 0, 246, 0, 76, 1);
    EXPECT_EQ(StepsToEnd(), 8);
    EXPECT_EQ(MenuObject[0].x, 76);
    EXPECT_EQ(MenuObject[0].w, 664);
    EXPECT_EQ(r.speed, 1);
    EXPECT_EQ(r.state, LayerStateShown);
    EXPECT_EQ(GameMode, saved == ModeText ? ModeChoiceWindow : ModeChoiceWindowAlt);
  }
}

// The reverse of the unroll: the alternate window mode leads back to the free text mode, and the
// script continues.
TEST_F(ChoiceTest, SingleButtonSlideOutReturnsToItsTextMode) {
  SavedGameMode = ModeChoiceWindowAlt;
  StartPresentation(33, 2);
  SetButtons(1, 76, 246, 664, 76, MenuObjectSliding);
  EXPECT_EQ(StepsToEnd(), 10);
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(ChoiceTest, CountdownFadesInWithThePresentationAndShowsThirtyAtTheEnd) {
  SavedGameMode = ModeText;
  StartPresentation(3, 2);
  SetButtons(2, 80, 0, 656, 80, 1);
  MenuObjectRecord& countdown = MenuObject[kCountdownObject];
  countdown.w = 800;
  countdown.kind = CountdownCounting;
  // Leftover values that the end of the presentation has to replace with 0 and 30.
  countdown.aux0 = 9;
  countdown.aux1 = 12;
  StepTransition();
  EXPECT_EQ(countdown.value, 25);
  StepTransition();
  EXPECT_EQ(countdown.value, 50);
  StepsToEnd();
  // The value grows by 25 a step, and 255 is no multiple of 25, so the end must set it.
  EXPECT_EQ(countdown.value, 255);
  EXPECT_EQ(countdown.aux0, 0);
  EXPECT_EQ(countdown.aux1, 30);
}

}  // namespace
}  // namespace tsumugi
