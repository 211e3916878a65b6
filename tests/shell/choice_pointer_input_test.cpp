// The pointer over a choice: which point lights which option (buttons
// strictly inside, text rows by their bands on both screen sizes), the
// message-window buttons that act instead of an option, the pick of a free
// text choice, the single button, and the skip indicator after a pick.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu_pointer_fixture.h"
#include "shell/pointer_input_internal.h"
#include "state/choices.h"
#include "state/confirm_box.h"
#include "state/messages.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

// Opens a three-way text choice from the script, lays buttons or window controls over it, and
// sends single points to ChoiceHover and ChoiceClick. OpenTextChoice must come first, since it
// records the script position that BranchTaken later compares; the tests then change the global
// tables by hand and click. A picked branch shows itself as a moved script pointer, and
// BranchTaken runs the script on from there, so it is asked last, after the mode and layer checks.
// On the wide screen the text rows are 32 pixels high and start at y 488, 520 and 552.
class ChoicePointerTest : public MenuPointerTest {
 protected:
  // The script's three-way text choice, opened from `mode`.
  void OpenTextChoice(int32_t mode) {
    GameMode = mode;
    ScriptRunning = 1;
    for (int i = 0; i < 5 && GameMode == mode; ++i) ASSERT_TRUE(Turns(1));
    ASSERT_EQ(GameMode, (mode == ModeText ? ModeChoice3 : ModeChoice3Free));
    start_ = ScriptPointer;
  }
  // The same choice shown as buttons at the three rows.
  void ShowButtons() {
    for (int k = 0; k < 3; ++k) {
      MenuObject[k] = {};
      MenuObject[k].x = 76;
      // Tops at 168, 246 and 324, with 30 free pixels between one button's end and the next one's
      // top.
      MenuObject[k].y = 168 + 78 * k;
      MenuObject[k].w = 664;
      MenuObject[k].h = 48;
      MenuObject[k].kind = MenuObjectPicture;
    }
    LayerTable[LayerSelection].state = LayerStateShown;
    LayerTable[LayerSelection].imageId = 1;
  }
  // The option whose branch the script entered (0 none).
  int32_t BranchTaken() {
    // An unmoved pointer means no pick, and the script is left alone. Otherwise the branch has to
    // run before its number can be read from the counter. The result counts from 1, while
    // LastHoveredItem counts from 0.
    if (ScriptPointer == start_) return 0;
    RunScript();
    return GameCounters[1];
  }
  // The message-window strip shown with one button over the first row.
  void ButtonOverFirstRow(int record) {
    LayerTable[LayerWindowButtons].state = LayerStateShown;
    // Covers x 300 to 400 and y 480 to 520, so a click at 350, 500 is inside both the button and
    // the first row.
    WindowLayoutTable[record] = {300, 480, 100, 40, 0, 0, 10, 20, 1, 0, 0, 0};
  }
  size_t start_ = 0;
};

struct HoverCase {
  const char* name;
  bool wide;
  bool buttons;
  int px, py;
  int option;  // 0-based; -1 none
};

class ChoiceHoverTest : public ChoicePointerTest, public ::testing::WithParamInterface<HoverCase> {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so that it already finds this case's screen size.
    game.wide = GetParam().wide;
    ChoicePointerTest::SetUp();
  }
};

TEST_P(ChoiceHoverTest, LightsTheOptionUnderThePoint) {
  const HoverCase& c = GetParam();
  OpenTextChoice(ModeText);
  if (c.buttons) ShowButtons();
  LayerTable[LayerClickIcon] = {1, 2, 3, 4, 5, 6, 7, 0, LayerStateShown, 0};
  // True is expected even when no option lies under the point; LastHoveredItem and the highlight
  // tell a hit from a miss.
  EXPECT_TRUE(ChoiceHover(c.px, c.py));
  const LayerRecord& h = Highlight();
  EXPECT_EQ(menus::LastHoveredItem, c.option);
  if (c.option < 0) {
    EXPECT_EQ(h.state, 0);
    EXPECT_EQ(h.alpha, 0);
    return;
  }
  EXPECT_EQ(h.state, LayerStateShown);
  EXPECT_EQ(h.alpha, 255);
  // Only a wide screen lights a button's own rectangle, for instance option 2 at y 168 + 156 =
  // 324. Buttons on a narrow screen are checked as rows.
  if (c.buttons && c.wide) {
    EXPECT_EQ(h.x, 76);
    EXPECT_EQ(h.y, 168 + 78 * c.option);
    EXPECT_EQ(h.width, 664);
    EXPECT_EQ(h.height, 48);
    EXPECT_EQ(h.srcX, 76);
    EXPECT_EQ(h.srcY, 0);
  } else {
    EXPECT_EQ(h.x, 0);
    // The narrow highlight can start one pixel below the point that lit it: y 417 lights option 1,
    // whose band is drawn from 394 + 24 = 418.
    EXPECT_EQ(h.y, c.wide ? 488 + 32 * c.option : 394 + 24 * c.option);
    EXPECT_EQ(h.width, ScreenWidth);
    EXPECT_EQ(h.height, c.wide ? 32 : 24);
    EXPECT_EQ(h.srcY, c.wide ? 0 : 320);
  }
}

// The edge points fix which borders count. A button needs 76 < x < 740, so 739 hits and 740
// misses. The first wide row leaves out its top line and keeps its bottom one: 488 lights nothing,
// 489 and 520 light the first row, 521 the second.
INSTANTIATE_TEST_SUITE_P(
    Points, ChoiceHoverTest,
    ::testing::Values(HoverCase{"ButtonInside", true, true, 77, 169, 0},
                      HoverCase{"ButtonLeftEdge", true, true, 76, 190, -1},
                      HoverCase{"ButtonTopEdge", true, true, 400, 246, -1},
                      HoverCase{"ButtonLastInside", true, true, 739, 371, 2},
                      HoverCase{"ButtonRightEdge", true, true, 740, 371, -1},
                      HoverCase{"BetweenButtons", true, true, 400, 230, -1},
                      HoverCase{"RowFirst", true, false, 34, 489, 0},
                      HoverCase{"RowLeftOf", true, false, 33, 489, -1},
                      HoverCase{"RowTopBorder", true, false, 400, 488, -1},
                      HoverCase{"RowSharedLine", true, false, 400, 520, 0},
                      HoverCase{"RowSecond", true, false, 756, 521, 1},
                      HoverCase{"RowThird", true, false, 400, 580, 2},
                      HoverCase{"RowBelowTheLast", true, false, 400, 585, -1},
                      HoverCase{"NarrowRowFirst", false, false, 60, 393, 0},
                      HoverCase{"NarrowRowThird", false, false, 586, 441, 2},
                      HoverCase{"NarrowRightOf", false, false, 587, 400, -1},
                      // Narrow screens test rows also under buttons.
                      HoverCase{"NarrowButtonsByRows", false, true, 300, 417, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoicePointerTest, TheHoverSoundsOncePerOption) {
  OpenTextChoice(ModeText);
  ChoiceHover(400, 500);
  EXPECT_EQ(menus::LastHoveredItem, 0);
  ChoiceHover(400, 505);
  ChoiceHover(400, 540);
  EXPECT_EQ(menus::LastHoveredItem, 1);
  ChoiceHover(10, 10);
  EXPECT_EQ(menus::LastHoveredItem, -1);
}

TEST_F(ChoicePointerTest, AWindowButtonOverAnOptionActsInsteadOfIt) {
  OpenTextChoice(ModeText);
  ButtonOverFirstRow(LayoutErase);
  ChoiceClick(350, 500);
  EXPECT_EQ(GameMode, ModeWindowHidden);
  EXPECT_EQ(SavedGameMode, ModeChoice3);
  EXPECT_EQ(BranchTaken(), 0);
}

TEST_F(ChoicePointerTest, SkipOverAnOptionTogglesAndPicksNothing) {
  OpenTextChoice(ModeText);
  ButtonOverFirstRow(LayoutSkip);
  ChoiceClick(350, 500);
  EXPECT_EQ(SkipMode, 1);
  EXPECT_EQ(GameMode, ModeChoice3);
  EXPECT_EQ(BranchTaken(), 0);
}

TEST_F(ChoicePointerTest, LockedButtonsLetTheOptionBePicked) {
  OpenTextChoice(ModeText);
  ButtonOverFirstRow(LayoutErase);
  // Button and point are those of the Erase test above; with the lock set the click falls through
  // to the first row.
  WindowButtonLock = 1;
  ChoiceClick(350, 500);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(BranchTaken(), 1);
}

TEST_F(ChoicePointerTest, HiddenButtonsDoNotTakeTheClick) {
  OpenTextChoice(ModeText);
  ButtonOverFirstRow(LayoutErase);
  LayerTable[LayerWindowButtons].state = 0;
  ChoiceClick(350, 540);
  EXPECT_EQ(BranchTaken(), 2);
}

class QuickLoadTest : public ChoicePointerTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(QuickLoadTest, AsksOnlyWithAQuickSave) {
  const uint8_t exists = GetParam();
  {
    OpenTextChoice(ModeText);
    LayerTable[pointer::kQuickButtons].state = LayerStateShown;
    LayerTable[LayerWindowButtons].imageId = 1;
    WindowLayoutTable[LayoutQuickLoad] = {300, 530, 100, 20, 0, 0, 0, 0, 1, 0, 0, 0};
    // This flag decides who gets the click. With 1 the button opens the confirmation box and the
    // script stays put; with 0 the second row, which also lies under y 540, is picked.
    UserSettings.QuickSaveExists = exists;
    ChoiceClick(350, 540);
    if (exists) {
      EXPECT_EQ(GameMode, ModeConfirm);
      EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuickLoad);
      EXPECT_EQ(BranchTaken(), 0);
    } else {
      EXPECT_EQ(GameMode, ModeText) << "the option under it is picked";
      EXPECT_EQ(BranchTaken(), 2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(QuickSave, QuickLoadTest, ::testing::Values(0, 1));

class QuickSaveTest : public ChoicePointerTest, public ::testing::WithParamInterface<bool> {};

// The quick-save button over the second row: with the window up it saves,
// and either way the click ends there.
TEST_P(QuickSaveTest, SavesWhileTheWindowIsShownAndPicksNothing) {
  const bool windowShown = GetParam();
  OpenTextChoice(ModeText);
  LayerTable[pointer::kQuickButtons].state = LayerStateShown;
  LayerTable[LayerWindowButtons].imageId = 10;
  LayerTable[LayerMessageWindow].state = windowShown ? LayerStateShown : 0;
  WindowLayoutTable[LayoutQuickSave] = {300, 530, 100, 20, 0, 0, 0, 0, 1, 0, 0, 0};
  UserSettings.QuickSaveExists = 0;
  ChoiceClick(350, 540);
  // The file, the flag and the mark have to agree: with the window hidden none of them may appear.
  // Unlike a quick load without a save, the click is not passed on to the row.
  EXPECT_EQ(std::filesystem::exists(folder.File("data/save99.pkd")), windowShown);
  EXPECT_EQ(UserSettings.QuickSaveExists, windowShown ? 1 : 0);
  EXPECT_EQ(LayerTable[pointer::kQuickSaveMark].state, windowShown ? LayerStateShown : 0);
  EXPECT_EQ(GameMode, ModeChoice3);
  EXPECT_EQ(BranchTaken(), 0);
}

INSTANTIATE_TEST_SUITE_P(Window, QuickSaveTest, ::testing::Bool());

TEST_F(ChoicePointerTest, ARowPickShowsTheLiveMessageAgain) {
  OpenTextChoice(ModeText);
  HistoryPosition = 1;  // as a load into the choice leaves it
  ChoiceClick(400, 540);
  EXPECT_EQ(HistoryPosition, 0);
  EXPECT_EQ(BranchTaken(), 2);
}

TEST_F(ChoicePointerTest, AFreeTextChoiceIsPickedByItsRowsAndReturnsToTheFreeMode) {
  OpenTextChoice(ModeTextFree);
  ChoiceClick(400, 580);
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(BranchTaken(), 3);
}

TEST_F(ChoicePointerTest, AButtonPickStopsTheTimerAndGivesTheWaitingName) {
  OpenTextChoice(ModeText);
  ShowButtons();
  ChoiceTimer.phase = ChoiceTimerCounting;
  // Speaker 6, marked as waiting. The pick writes the 6 into history record 1 and clears the mark.
  PendingHistoryName = {6, 1};
  HistoryPosition = 1;
  ChoiceClick(400, 250);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ChoiceTimer.phase, 0);
  EXPECT_EQ(LayerTable[LayerSelection].state, 0);
  EXPECT_EQ(HistoryPosition, 0);
  EXPECT_EQ(MessageHistory.records[1].speaker, 6);
  EXPECT_EQ(PendingHistoryName.set, 0);
  EXPECT_EQ(BranchTaken(), 2);
}

TEST_F(ChoicePointerTest, UnrolledButtonsSlideOutBeforeTheBranch) {
  OpenTextChoice(ModeText);
  ShowButtons();
  LayerTable[LayerSelection].alpha = 2;
  MenuObject[kCountdownObject].kind = CountdownCounting;
  // The last button ends at 324 + 48 = 372, so 400 picks nothing and 350 below picks the third.
  ChoiceClick(400, 400);
  EXPECT_EQ(GameMode, ModeChoice3) << "below the last button";
  ChoiceClick(400, 350);
  const LayerRecord& selection = LayerTable[LayerSelection];
  // The slide plays in ModeTelop with the script stopped and waiting on LayerSelection. The
  // pointer has already moved to the branch, so it is compared directly at the end: BranchTaken
  // would run the script in the middle of the slide.
  EXPECT_EQ(GameMode, ModeTelop);
  EXPECT_EQ(SavedGameMode, ModeChoice3);
  EXPECT_EQ(selection.alpha, 5);
  EXPECT_EQ(selection.state, LayerStateChoicePresentation);
  EXPECT_EQ(selection.imageId, 1);
  EXPECT_EQ(WaitLayer, LayerSelection);
  EXPECT_EQ(MenuObject[0].kind, MenuObjectSliding);
  EXPECT_EQ(MenuObject[kCountdownObject].kind, 0);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_NE(ScriptPointer, start_) << "the branch is chosen at once";
}

struct IndicatorCase {
  bool quick;
  int32_t x;
  int32_t stripSrcX;
};

class SkipIndicatorTest : public ChoicePointerTest,
                          public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(SkipIndicatorTest, IsPlacedAfterAPickWhileSkipping) {
  const IndicatorCase c = GetParam();
  {
    OpenTextChoice(ModeText);
    // The srcX of 5 is a value neither case expects, so the 0 or 28 read below was written by the
    // pick. The srcY of 44 is expected again in the indicator.
    LayerTable[LayerWindowButtons] = {0, 0, 5, 44, 0, 0, 255, 0, LayerStateShown, 0};
    LayerTable[pointer::kQuickButtons].state = c.quick ? LayerStateShown : 0;
    SkipMode = 1;
    ChoiceClick(400, 500);
    const LayerRecord& indicator = LayerTable[pointer::kButtonHighlight];
    EXPECT_EQ(indicator.x, c.x);
    EXPECT_EQ(indicator.y, 455);
    EXPECT_EQ(indicator.width, 24);
    EXPECT_EQ(indicator.srcX, 136);
    EXPECT_EQ(indicator.srcY, 44);
    EXPECT_EQ(indicator.state, LayerStateShown);
    EXPECT_EQ(LayerTable[LayerWindowButtons].srcX, c.stripSrcX);
  }
}

// With the quick buttons shown the indicator stands 22 pixels farther right, 688 instead of 666,
// and the strip's source starts at 28 instead of 0.
INSTANTIATE_TEST_SUITE_P(QuickButtons, SkipIndicatorTest,
                         ::testing::Values(IndicatorCase{false, 666, 0}, IndicatorCase{true, 688, 28}));

TEST_F(ChoicePointerTest, TheSingleButtonSlidesOutOrItsRowGoesOn) {
  OpenTextChoice(ModeText);
  GameMode = ModeChoiceWindow;
  MenuObject[0] = {};
  MenuObject[0].x = 76;
  MenuObject[0].y = 246;
  MenuObject[0].w = 664;
  MenuObject[0].h = 48;
  MenuObject[0].kind = MenuObjectPicture;
  LayerTable[LayerSelection].state = LayerStateShown;
  ChoiceClick(400, 270);
  EXPECT_EQ(GameMode, ModeTelop);
  EXPECT_EQ(SavedGameMode, ModeChoiceWindow);
  EXPECT_EQ(LayerTable[LayerSelection].alpha, 33);
  EXPECT_EQ(MenuObject[0].kind, MenuObjectSliding);
  EXPECT_EQ(WaitLayer, LayerSelection);
  EXPECT_EQ(ScriptPointer, start_) << "one button has no branches";
  // Without the button its row goes on.
  GameMode = ModeChoiceWindow;
  // With the selection layer off the button no longer counts, though MenuObject[0] is not reset,
  // and the row takes over: 488 is its border and misses, 489 is the first line that hits.
  LayerTable[LayerSelection].state = 0;
  ChoiceClick(400, 488);
  EXPECT_EQ(GameMode, ModeChoiceWindow);
  ChoiceClick(400, 489);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(ScriptPointer, start_);
}

}  // namespace
}  // namespace tsumugi::test
