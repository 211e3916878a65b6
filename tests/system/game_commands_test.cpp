// The game commands by mode on the running engine: which modes open the
// save and load pages and the options screen, which refuse them (and which
// of those refusals say so), what the return to the title and the quit ask.
#include <gtest/gtest.h>

#include <string>

#include "common/loop_flags.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "support/engine_harness.h"
#include "system/game_commands.h"
#include "system/save_screen.h"

namespace tsumugi::test {
namespace {

// Index into LayerTable. The page tests check this state apart from AutoMode because the two can
// differ: saving from the custom menu clears it and keeps AutoMode at 1, while loading from there
// keeps both.
constexpr int kSkipIndicator = 17;

// The tests write the globals by hand and then call RunGameCommand directly. The engine starts
// once per test, not once per table row, so state carries over between rows and each loop has to
// set again whatever its checks depend on.
class GameCommandsTest : public EngineHarness {
 protected:
  void StartIdle() {
    game.title = kit::UniqueTitle("game-commands");
    // An idle system script: the tests set the state themselves.
    game.systemScripts = {"%MoveAll(1);"};
    // Each definition ends at its first character, so loading entries 1 and 2 puts nothing on the
    // pages.
    game.definitions = {"$", "$", "$"};
    ASSERT_TRUE(Start().running);
    Turns(3);
    SetSaveScreenEntries(1, 2);
  }
};

// The test takes a page as opened when modeAfter differs from mode. A row that asks for a page
// from within that same page would therefore read as a refusal.
struct PageCase {
  const char* name;
  int32_t command;
  int32_t mode;
  // Decides the outcome in ModeText: with 1 the save page opens, with 0 the mode stays ModeText.
  // The choice rows open with 0, and the hidden window refuses even with 1.
  int32_t clickWait;
  uint8_t saveMenuClosed;
  // Tells the two temp movie rows apart: state 1 refuses with false, state 2 opens the save page.
  int32_t backgroundState;
  // True does not mean that a page opened. Saving from the menu returns true and changes no mode;
  // the one false here is the temp movie with background state 1.
  bool result;
  int32_t modeAfter;      // the mode itself when nothing opens
  // Opening a page clears it from the text, choice and temp movie modes, but the custom menu and
  // the RChart keep it at 1.
  uint8_t autoModeAfter;  // AutoMode starts at 1
  int32_t skipIndicatorAfter;  // starts at 1
};

const PageCase kPageCases[] = {
    {"save from a waiting text", CommandSaveScreen, ModeText, 1, 0, 0, true, ModeSaveScreen, 0, 0},
    {"load from a waiting text", CommandLoadScreen, ModeText, 1, 0, 0, true, ModeLoadScreen, 0, 0},
    {"save from a text still shown", CommandSaveScreen, ModeText, 0, 0, 0, true, ModeText, 1, 1},
    {"save from the free text mode", CommandSaveScreen, ModeTextFree, 1, 0, 0, true, ModeTextFree, 1,
     1},
    {"load from a choice", CommandLoadScreen, ModeChoice2, 0, 0, 0, true, ModeLoadScreen, 0, 0},
    {"save from the choice window", CommandSaveScreen, ModeChoiceWindow, 0, 0, 0, true,
     ModeSaveScreen, 0, 0},
    {"save from the custom choice", CommandSaveScreen, ModeCustomSelect, 0, 0, 0, true,
     ModeSaveScreen, 0, 0},
    {"save from a free choice", CommandSaveScreen, ModeChoice2Free, 0, 0, 0, true, ModeChoice2Free,
     1, 1},
    {"save while the save menu is closed", CommandSaveScreen, ModeText, 1, 1, 0, true, ModeText, 1,
     1},
    {"save over the temp movie's first frame", CommandSaveScreen, ModeTempMovie, 0, 0, 1, false,
     ModeTempMovie, 1, 1},
    {"save over the temp movie", CommandSaveScreen, ModeTempMovie, 0, 0, 2, true, ModeSaveScreen, 0,
     0},
    {"save from the custom menu", CommandSaveScreen, ModeCustomMenu, 0, 0, 0, true, ModeSaveScreen,
     1, 0},
    {"load from the custom menu", CommandLoadScreen, ModeCustomMenu, 0, 0, 0, true, ModeLoadScreen,
     1, 1},
    {"load from the RChart", CommandLoadScreen, ModeRChart, 0, 0, 0, true, ModeLoadScreen, 1, 1},
    {"save from the hidden window", CommandSaveScreen, ModeWindowHidden, 1, 0, 0, true,
     ModeWindowHidden, 1, 1},
    {"save from the menu", CommandSaveScreen, ModeMenu, 0, 0, 0, true, ModeMenu, 1, 1},
};

// Refused rows matter as much as opened ones: a refusal still ends the skip, but must leave the
// mode, AutoMode, the skip indicator and the click icon as they were.
TEST_F(GameCommandsTest, TheSaveAndLoadPagesOpenOnlyFromTheirModes) {
  StartIdle();
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(c.name);
    GameMode = c.mode;
    ClickWaitCount = c.clickWait;
    SaveMenuClosed = c.saveMenuClosed;
    LayerTable[LayerBackground].state = c.backgroundState;
    // These four start at 1 so that a cleared value can be told from an untouched one. The row
    // before may have left them at 0.
    AutoMode = 1;
    SkipMode = 1;
    LayerTable[kSkipIndicator].state = 1;
    LayerTable[LayerClickIcon].state = 1;

    EXPECT_EQ(RunGameCommand(c.command), c.result);
    EXPECT_EQ(GameMode, c.modeAfter);
    EXPECT_EQ(SkipMode, 0) << "a running skip always ends";
    EXPECT_EQ(AutoMode, c.autoModeAfter);
    EXPECT_EQ(LayerTable[kSkipIndicator].state, c.skipIndicatorAfter);
    const bool opened = c.modeAfter != c.mode;
    EXPECT_EQ(LayerTable[LayerClickIcon].state, opened ? 0 : 1);
    if (opened) {
      // The page must remember the mode it was opened from. This is checked only after an opening,
      // since a refusal leaves whatever an earlier row stored.
      EXPECT_EQ(GetSaveScreenReturnMode(), c.mode);
    }
  }
  EXPECT_EQ(QuitFlag, 0);
}

// Loading a definition stores its mode argument as the return mode only if that mode is one a page
// may go back to; otherwise the stored mode stays.
TEST_F(GameCommandsTest, ThePagesGoBackOnlyToTheModesTheyReturnTo) {
  StartIdle();
  const struct {
    int32_t mode;
    bool kept;
  } cases[] = {{ModeText, true},       {ModePartsEffect, true}, {ModeOptions, false},
               {ModeSaveScreen, false}, {ModeLoadScreen, false}, {ModeChartIntro, false},
               {ModeChart, true},       {ModeChartAlt, false},   {ModeCustomSelect, true},
               {ModeCustomMenu, true},  {ModeRChartIntro, false}, {ModeRChart, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Puts a known mode in place first. Without it, the ModeOptions row would still find
    // ModePartsEffect from the row before, not ModeChoice2.
    ASSERT_TRUE(LoadSaveScreenDefinition(1, ModeChoice2, false));
    ASSERT_TRUE(LoadSaveScreenDefinition(2, c.mode, false));
    EXPECT_EQ(GetSaveScreenReturnMode(), c.kept ? c.mode : ModeChoice2);
  }
}

struct OptionsCase {
  const char* name;
  int32_t mode;
  // Varied only for ModeMovie, where 0 refuses the options screen and 1 lets it open.
  int32_t movieState;
  bool opens;
};

const OptionsCase kOptionsCases[] = {
    {"a waiting text", ModeText, 0, true},
    {"a choice", ModeChoice3, 0, true},
    {"the click-wait mode", ModeWaitClick, 0, false},
    {"the options screen itself", ModeOptions, 0, false},
    {"the save page", ModeSaveScreen, 0, false},
    {"the load page", ModeLoadScreen, 0, false},
    {"the movie mode without a movie", ModeMovie, 0, false},
    {"the movie mode with a movie", ModeMovie, 1, true},
};

// Opening moves the wait layer and the script state into OptionsReturnState and zeroes the live
// values; a refusal must touch neither side. The command returns true both ways, so the mode tells
// them apart.
TEST_F(GameCommandsTest, TheOptionsScreenOpensKeepingWhatItGivesBack) {
  StartIdle();
  for (const OptionsCase& c : kOptionsCases) {
    SCOPED_TRACE(c.name);
    GameMode = c.mode;
    LayerTable[LayerMovie].state = c.movieState;
    // Nonzero values, so that a kept copy differs from the cleared record and a reset live value
    // differs from its start.
    WaitLayer = 6;
    ScriptRunning = 1;
    HistoryPosition = 2;
    // Cleared for each row; otherwise a refused row would find the mode kept by the last row that
    // opened, and the check for 0 would fail.
    OptionsReturnState = {};

    EXPECT_TRUE(RunGameCommand(CommandOptions));
    if (c.opens) {
      EXPECT_EQ(GameMode, ModeOptions);
      EXPECT_EQ(WaitLayer, 0);
      EXPECT_EQ(ScriptRunning, 0);
      EXPECT_EQ(OptionsReturnState.gameMode, c.mode);
      EXPECT_EQ(OptionsReturnState.waitLayer, 6);
      EXPECT_EQ(OptionsReturnState.scriptRunning, 1);
      EXPECT_EQ(OptionsReturnState.historyPosition, 2);
    } else {
      EXPECT_EQ(GameMode, c.mode);
      EXPECT_EQ(WaitLayer, 6);
      EXPECT_EQ(ScriptRunning, 1);
      EXPECT_EQ(OptionsReturnState.gameMode, 0);
    }
  }
  EXPECT_EQ(QuitFlag, 0);
}

struct AskCase {
  const char* name;
  int32_t command;
  int32_t mode;
  // A nonzero layer stands for a running fade. It blocks the return to the title from a text, but
  // neither from the save and load pages nor for the quit.
  int32_t waitLayer;
  uint8_t saveMenuClosed;
  bool result;
  int32_t kindAsked;  // 0: the box stays closed
};

// The result and the box are independent. The temp movie row and the unknown command 40003 return
// true without asking, while the title during a fade returns false. A closed save menu changes
// only which title question is asked.
const AskCase kAskCases[] = {
    {"title from a waiting text", CommandReturnToTitle, ModeText, 0, 0, true, ConfirmReturnToTitle},
    {"title with the save menu closed", CommandReturnToTitle, ModeText, 0, 1, true,
     ConfirmReturnToTitleAlt},
    {"title while a fade runs", CommandReturnToTitle, ModeText, 10, 0, false, 0},
    {"title from the save page while a fade runs", CommandReturnToTitle, ModeSaveScreen, 10, 0,
     true, ConfirmReturnToTitle},
    {"title from the load page while a fade runs", CommandReturnToTitle, ModeLoadScreen, 10, 0,
     true, ConfirmReturnToTitle},
    {"title over the temp movie", CommandReturnToTitle, ModeTempMovie, 0, 0, true, 0},
    {"quit from a waiting text", CommandQuitGame, ModeText, 0, 0, true, ConfirmQuitGame},
    {"quit while a fade runs", CommandQuitGame, ModeText, 10, 0, true, ConfirmQuitGame},
    {"a number no input sends", 40003, ModeText, 0, 0, true, 0},
};

TEST_F(GameCommandsTest, TheTitleAndTheQuitAskFirstWhereTheyMay) {
  StartIdle();
  for (const AskCase& c : kAskCases) {
    SCOPED_TRACE(c.name);
    GameMode = c.mode;
    WaitLayer = c.waitLayer;
    SaveMenuClosed = c.saveMenuClosed;
    // Without this reset, a row that expects no box would see the kind left by the row before.
    ConfirmBoxState.kind = 0;

    EXPECT_EQ(RunGameCommand(c.command), c.result);
    EXPECT_EQ(ConfirmBoxState.kind, c.kindAsked);
    // The mode becomes ModeConfirm exactly when a question is asked, and the box then holds the
    // old mode to go back to.
    EXPECT_EQ(GameMode, c.kindAsked != 0 ? ModeConfirm : c.mode);
    if (c.kindAsked != 0) {
      EXPECT_EQ(ConfirmBoxState.returnMode, c.mode);
    }
  }
}

}  // namespace
}  // namespace tsumugi::test
