// The pointer over the menus the menu scripts build: the plain menus with
// their roll and select animations and the right button, the flag and
// counter menus that open only what their condition allows, the list menu
// of save files, the extras menu, the cross menu's plus shapes and the movie
// menu's switches.
#include <gtest/gtest.h>

#include "menu_pointer_fixture.h"
#include "state/confirm_box.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

// Where a jump landed: the marker of the target script, run.
class MenuJumpTest : public MenuPointerTest {
 protected:
  // Clears counter 0 first, so a marker left by an earlier run cannot pass for a landing.
  // RunScript sets ScriptRunning itself, so this also works after a jump that left the script
  // halted behind an animation or fade. System script n from 1 up puts n into the counter; 0 means
  // that no such marker ran.
  int32_t Landed() {
    GameCounters[0] = 0;
    RunScript();
    return GameCounters[0];
  }
};

TEST_F(MenuJumpTest, APlainMenuLightsItsItemAndStartsItsRollOnce) {
  GameMode = ModeMenu;
  MenuSlot[0] = Slot(10, 10, 100, 20, 0);  // no kind: no item
  // Shares its rectangle with slot 0, so the 3 found later in LastHoveredItem shows that a slot of
  // kind 0 is passed over rather than ending the search.
  MenuSlot[3] = Slot(10, 10, 100, 20, MenuSlotJump, 4);
  MenuRollAnime(1) = {10, 10, 32, 20, 0, 500, 0, 0, MenuRollAnimeRoll, 2, 2, 6};  // slot 2
  // The entry item 3 must use. It differs from entry 1 in x, srcX and picture (12, 64 and 3
  // against 10, 0 and 2), so taking the neighbour's roll would show in the checks below.
  MenuRollAnime(2) = {12, 14, 32, 20, 64, 500, 0, 0, MenuRollAnimeRoll, 3, 3, 6};
  MenuHover(50, 20);
  EXPECT_EQ(Highlight().state, LayerStateShown);
  EXPECT_EQ(Highlight().x, 10);
  EXPECT_EQ(Highlight().srcX, 300);
  EXPECT_EQ(Highlight().srcY, 400);
  const LayerRecord& roll = LayerTable[LayerSlotRoll];
  EXPECT_EQ(roll.state, SlotRollLoop);
  EXPECT_EQ(roll.x, 12);
  EXPECT_EQ(roll.srcX, 64);
  EXPECT_EQ(roll.imageId, 3);
  EXPECT_EQ(roll.speed, 6);
  EXPECT_EQ(menus::LastHoveredItem, 3);
  // A mark in the running animation: starting the roll again would overwrite the 5, so its
  // survival shows that a second hover on item 3 left the layer alone.
  LayerTable[LayerSlotRoll].alpha = 5;
  MenuHover(60, 20);
  EXPECT_EQ(roll.alpha, 5) << "the same item does not restart its roll";
  MenuHover(300, 300);
  EXPECT_EQ(roll.state, 0);
  EXPECT_EQ(Highlight().state, 0);
  EXPECT_EQ(menus::LastHoveredItem, -1);
}

TEST_F(MenuJumpTest, APlainMenuItemJumpsAndItsSelectAnimationHoldsTheScript) {
  GameMode = ModeMenu;
  LayerTable[LayerParts].state = LayerStateShown;
  MenuSlot[5] = Slot(10, 10, 100, 20, MenuObjectSliding, 6);  // kind 4 is no item
  MenuSlot[6] = Slot(10, 10, 100, 20, MenuSlotPage, 5);
  // Slot 6 finds its select animation in entry 17, twelve past entry 5. The roll entries above
  // follow the same offset of one, with slot 3 at entry 2.
  MenuRollAnime(17) = {0, 0, 32, 20, 0, 500, 0, 0, MenuRollAnimeSelect, 1, 6, 4};
  MenuClick(50, 20);
  EXPECT_EQ(GameMode, ModeMenuJump);
  EXPECT_EQ(LayerTable[LayerParts].state, 0);
  EXPECT_EQ(CurrentScriptNumber, 5);
  // The jump is already made when the click returns: the script is chosen and stands at its first
  // command. Only the running is held back.
  EXPECT_EQ(CommandCounter, 0);
  EXPECT_EQ(LayerTable[LayerSlotRoll].state, MenuRollAnimeSelect);
  EXPECT_EQ(ScriptRunning, 0) << "until the select animation ends";
  // RunScript raises ScriptRunning by hand here, in place of the end of the select animation.
  EXPECT_EQ(Landed(), 5);
}

TEST_F(MenuJumpTest, TheSystemScriptsEntryTwoRunsItsFirstCommandAtOnce) {
  GameMode = ModeMenuAlt;
  MenuSlot[0] = Slot(10, 10, 100, 20, MenuSlotJump, 2);
  MenuClick(10, 10);
  // Read directly instead of through Landed, which would clear the counter and run the script
  // itself. No turn has passed since the click, so the 2 can only come from a command run inside
  // MenuClick.
  EXPECT_EQ(GameCounters[0], 2);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(MenuJumpTest, TheRightButtonItemLeadsToItsScript) {
  GameMode = ModeMenu;
  MenuCancel(0, 0);
  EXPECT_EQ(GameMode, ModeMenu) << "no right-button item";
  // The rectangle is empty and the cancel is given the point 0,0: what counts is that the slot has
  // a kind, not where the pointer is.
  MenuSlot[kMenuRightButtonSlot] = Slot(0, 0, 0, 0, 1, 7);
  MenuCancel(0, 0);
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(Landed(), 7);
}

// One gated item. In the flag menus condition is the index of a flag; in the counter menu it is
// the index of a counter and extra is the bound that the counter must exceed.
struct ConditionCase {
  const char* name;
  int32_t mode;
  int32_t kind;
  int32_t condition;
  int32_t extra;
  bool opens;
};

class ConditionMenuTest : public MenuJumpTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionMenuTest, OpensOnlyWhatItsConditionAllows) {
  const ConditionCase& c = GetParam();
  GameMode = c.mode;
  // Flag 4 is the one flag set here and counter 9 holds 5; the cases below are chosen around these
  // two values.
  SetGameFlagAt(4, 1);
  GameCounters[9] = 5;
  MenuSlot[1] = Slot(10, 10, 100, 20, c.kind, 3, c.condition, c.extra);
  // An open item under the first does not take its click.
  MenuSlot[2] = Slot(10, 10, 100, 20, MenuSlotJump, 8, 4, 0);
  LayerTable[LayerParts].state = LayerStateShown;
  MenuHover(20, 20);
  // A shut first item also keeps the light from the open item beneath it: the search ends at the
  // first slot under the pointer, whether or not its condition holds.
  EXPECT_EQ(Highlight().state, c.opens ? LayerStateShown : 0);
  MenuClick(20, 20);
  if (!c.opens) {
    EXPECT_EQ(GameMode, c.mode);
    // The mode is checked before this call, since Landed runs the script on. It returns 0 because
    // script 0, where the game still stands, leaves counter 0 alone.
    EXPECT_EQ(Landed(), 0);
    return;
  }
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(LayerTable[LayerParts].state, 0);
  EXPECT_EQ(Highlight().state, 0);
  EXPECT_EQ(Landed(), 3);
}

// Counter 9 holds 5, so bound 4 opens (5 > 4) and bound 5 does not (5 > 5 fails). CounterOutside
// uses bound -1 on purpose: an index out of range that was read as 0 would pass 0 > -1 and open
// the item, so it has to be refused outright.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionMenuTest,
    ::testing::Values(ConditionCase{"FlagSet", ModeFlagMenu, 1, 4, 0, true},
                      ConditionCase{"FlagClear", ModeFlagMenu, 1, 5, 0, false},
                      ConditionCase{"FlagOutside", ModeFlagMenuAlt, 1, 100, 0, false},
                      ConditionCase{"CounterAbove", ModeCounterMenu, 2, 9, 4, true},
                      ConditionCase{"CounterEqual", ModeCounterMenu, 2, 9, 5, false},
                      ConditionCase{"CounterOutside", ModeCounterMenu, 2, 100, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuJumpTest, AListRowWithoutItsSaveFileIsNotLitAndAsksNothing) {
  GameMode = ModeListMenu;
  MenuSlot[0] = Slot(100, 100, 435, 20, 1, 3, 0, 0);
  MenuSlot[1] = Slot(100, 130, 435, 20, 1, 4, 0, 1);
  // A value the hover must replace: the 20 below shows that the picture is set even for a row that
  // stays dark.
  LayerTable[LayerClickIcon].imageId = -1;
  MenuHover(200, 110);
  EXPECT_EQ(Highlight().state, 0);
  EXPECT_EQ(Highlight().imageId, 20) << "no preview";
  MenuClick(200, 110);
  EXPECT_EQ(GameMode, ModeListMenu);
  MenuHover(200, 140);
  EXPECT_EQ(Highlight().state, LayerStateShown);
  // The list row has a frame of its own instead of the slot's rectangle and hover source: it
  // starts 4 pixels left of and above the row (100 - 4 = 96, 130 - 4 = 126) and measures 440 by 32
  // around a row of 435 by 20.
  EXPECT_EQ(Highlight().x, 96);
  EXPECT_EQ(Highlight().y, 126);
  EXPECT_EQ(Highlight().width, 440);
  EXPECT_EQ(Highlight().height, 32);
  EXPECT_EQ(Highlight().srcX, 240);
  EXPECT_EQ(Highlight().srcY, 520);
  EXPECT_EQ(Highlight().speed, 1);
  EXPECT_EQ(Highlight().imageId, 1);
  MenuClick(200, 140);
  EXPECT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmLoadListItem);
  EXPECT_EQ(ConfirmBoxState.value, 1);
}

TEST_F(MenuJumpTest, AListItemFadesToTheBlankPictureAndJumps) {
  GameMode = ModeListMenu;
  MenuSlot[15] = Slot(600, 500, 100, 30, MenuSlotPage, 1);  // page items light, not fade
  MenuSlot[16] = Slot(600, 500, 100, 30, MenuSlotJump, 9);
  MenuHover(650, 510);
  // Page items in this menu are lit through their own slot record: the hover source moves right by
  // the slot's width of 100, and goes back to 0 when the pointer leaves.
  EXPECT_EQ(MenuSlot[15].hoverSrcX, 100) << "lit by its width";
  MenuHover(10, 10);
  EXPECT_EQ(MenuSlot[15].hoverSrcX, 0);
  // Slots 15 and 16 cover the same place. Taking the kind from slot 15 lets the click reach the
  // jump item in slot 16.
  MenuSlot[15].kind = 0;
  // Any value but zero will do; the check below then shows that the click reset the start time for
  // the new fade.
  TransitionStart = 123;
  MenuClick(650, 510);
  EXPECT_EQ(GameMode, ModeListJump);
  EXPECT_EQ(WaitLayer, 10);
  const LayerRecord& fade = LayerTable[LayerScreenFade];
  EXPECT_EQ(fade.state, LayerStateMenuFadeBlank);
  EXPECT_EQ(fade.speed, 4500);
  EXPECT_EQ(TransitionStart, 0u);
  EXPECT_EQ(CurrentScriptNumber, 9);
}

TEST_F(MenuJumpTest, ExtrasOpenOnlyUnlockedEntriesAndOnlyWhileAClickIsAwaited) {
  GameMode = ModeExtrasMenu;
  CurrentScriptNumber = 11;
  // Condition and extra together name the unlock entry, here row 1 with columns 40 and 41,
  // matching the SetOmakeAt calls. Both slots lie on one place; a locked one is passed over,
  // unlike the shut items of the flag and counter menus, which block what lies beneath.
  MenuSlot[0] = Slot(10, 10, 100, 20, MenuSlotPage, 6, 1, 40);
  MenuSlot[1] = Slot(10, 10, 100, 20, MenuSlotPage | MenuSlotRunsOn, 7, 1, 41);
  SetOmakeAt(1, 41, 1);
  MenuHover(20, 20);
  EXPECT_EQ(Highlight().state, 0) << "no click awaited";
  ClickWaitCount = 1;
  MenuHover(20, 20);
  EXPECT_EQ(Highlight().speed, 1) << "the locked entry 0 is passed over";
  MenuClick(20, 20);
  // Receives the number of the script being left, not the target: 11 for this click, and 7 for the
  // second click below, because this one moved on to script 7.
  EXPECT_EQ(PendingLoadFile, 11);
  EXPECT_EQ(CurrentScriptNumber, 7);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(WaitLayer, 10);
  EXPECT_EQ(ScriptRunning, 1) << "it runs on without a fade";
  EXPECT_EQ(LayerTable[LayerScreenFade].state, 0);
  // Unlocked without the run-on bit: the scene fades in from black.
  SetOmakeAt(1, 40, 1);
  // The first click used up the wait, and without a pending one the menu would ignore the next
  // click. With both entries unlocked, slot 0 now wins by coming first.
  ClickWaitCount = 1;
  MenuClick(20, 20);
  EXPECT_EQ(CurrentScriptNumber, 6);
  EXPECT_EQ(PendingLoadFile, 7);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, LayerStateMenuFadeIn);
  EXPECT_EQ(LayerTable[LayerScreenFade].speed, 4500);
  EXPECT_EQ(TransitionPicture[100], 0);
}

TEST_F(MenuJumpTest, TheExtrasRightButtonLeavesBehindAFade) {
  GameMode = ModeExtrasMenu;
  ClickWaitCount = 1;
  MenuSlot[kMenuRightButtonSlot] = Slot(700, 550, 80, 30, 1, 3);
  // The point 0,0 lies outside the slot's rectangle at 700,550, so the cancel acts wherever the
  // pointer is.
  MenuCancel(0, 0);
  EXPECT_EQ(CurrentScriptNumber, 3);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, LayerStateMenuFadeBlankHide);
  EXPECT_EQ(WaitLayer, 10);
  EXPECT_EQ(ScriptRunning, 0);
}

// A click as an offset from the slot's x and y, and whether the plus covers it.
struct CrossCase {
  int dx, dy;
  bool inside;
};

TEST_F(MenuJumpTest, TheCrossMenuTakesClicksInsideThePlusShape) {
  // The points sit on both sides of the edges. The arm covers x 0 to 104 and y 30 to 79, and the
  // upright begins at x 27 and runs over y 0 to 109. So 26,80 misses both by one pixel, while 27,0
  // is the upright's first corner.
  const CrossCase cases[] = {{27, 0, true},   {26, 10, false}, {75, 30, true},  {0, 30, true},
                             {104, 79, true}, {105, 50, false}, {26, 80, false}, {75, 109, true},
                             {50, 110, false}, {0, 29, false}};
  for (const CrossCase& c : cases) {
    // Everything is set again for each point, because a click inside the shape changes the mode
    // and the script number. The slot has no width or height: the shape does not come from it.
    GameMode = ModeCrossMenu;
    MenuSlot[2] = Slot(200, 100, 0, 0, 1, 4);
    CurrentScriptNumber = 0;
    MenuClick(200 + c.dx, 100 + c.dy);
    EXPECT_EQ(GameMode, c.inside ? ModeCrossMenuJump : ModeCrossMenu) << c.dx << "," << c.dy;
    EXPECT_EQ(CurrentScriptNumber, c.inside ? 4 : 0);
  }
}

TEST_F(MenuJumpTest, TheCrossMenusRightClickGoesBackThroughSystemScriptEleven) {
  GameMode = ModeCrossMenuAlt;
  ClickWaitCount = 2;
  MenuSlot[kMenuRightButtonSlot] = Slot(0, 0, 0, 0, 1, 9);
  MenuCancel(0, 0);
  EXPECT_EQ(GameMode, ModeCrossMenuJump);
  // The slot's target becomes the current script number, yet the marker found below is that of
  // script 11, which is the one that runs.
  EXPECT_EQ(CurrentScriptNumber, 9);
  EXPECT_EQ(WaitLayer, 10);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(Landed(), 11);
}

TEST_F(MenuJumpTest, TheMovieMenuShowsItsPartsAndSwitchesOncePerClick) {
  GameMode = ModeTempMovie;
  UserSettings.MovieMenu = 0;
  UserSettings.MovieModeAutoMatic = 0;
  // The parts appear while the pointer is within this area, y 500 to 600: the hover at 100,100
  // leaves them hidden and the one at 620,530 shows them.
  MenuObject[0] = {0, 500, 800, 100, 0, 0, 0, 0, 1, 0, 0, 0};
  // Off and on in one place.
  MenuSlot[0] = Slot(600, 520, 64, 24, 2);
  MenuSlot[1] = Slot(600, 520, 64, 24, 4);
  MovieMenuHover(100, 100);
  EXPECT_EQ(LayerTable[LayerParts].state, 0);
  MovieMenuClick(620, 530);
  EXPECT_EQ(UserSettings.MovieModeAutoMatic, 0) << "the parts are hidden";
  MovieMenuHover(620, 530);
  EXPECT_EQ(LayerTable[LayerParts].alpha, 255);
  EXPECT_EQ(Highlight().state, 0) << "the first item, the off switch, does not fit";
  TempMovieState.loopCounter = 3;
  MovieMenuClick(620, 530);
  EXPECT_EQ(UserSettings.MovieModeAutoMatic, 1);
  EXPECT_EQ(TempMovieState.loopCounter, 0);
  // Here the off switch in slot 0 fits and the on switch in slot 1 lies under it. If the click
  // went on to the next slot after switching, it would turn the setting straight back to 1.
  MovieMenuClick(620, 530);
  EXPECT_EQ(UserSettings.MovieModeAutoMatic, 0);
  MovieMenuHover(620, 530);
  EXPECT_EQ(Highlight().state, 0);
  // Now the first item under the pointer fits the setting, so it lights. The hover looks no
  // further than that first item, while the click goes on to the switch that fits.
  UserSettings.MovieModeAutoMatic = 1;
  MovieMenuHover(620, 530);
  EXPECT_EQ(Highlight().state, LayerStateShown);
}

TEST_F(MenuJumpTest, AMovieSceneItemJumpsAndKeepsTheTempMoviesLine) {
  GameMode = ModeTempMovie;
  UserSettings.MovieMenu = 1;
  MenuSlot[3] = Slot(10, 10, 64, 24, 1, 5);
  TempMovieState.active = 1;
  TempMovieState.scriptIndex = 4;
  TempMovieState.line = 2;
  TempMovieState.waitLength = 30;
  // The wait bit is joined to an ordinary state of 1. The jump must remove the bit and leave the
  // 1, so that the layer does not go on waiting for the movie.
  LayerTable[LayerEffect].state = LayerStateMovieScriptWait | 1;
  MovieMenuHover(20, 20);
  MovieMenuClick(20, 20);
  EXPECT_EQ(CurrentScriptNumber, 5);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerEffect].state, 1);
  EXPECT_EQ(TempMovieState.active, 0);
  EXPECT_EQ(TempMovieState.waitLength, 0);
  // Ending the temp movie clears its active flag and wait length but not its place in the script,
  // so these two must not be wiped along with the rest.
  EXPECT_EQ(TempMovieState.scriptIndex, 4);
  EXPECT_EQ(TempMovieState.line, 2);
}

}  // namespace
}  // namespace tsumugi::test
