// The right button on the side bars of the scaled full screen, on the running
// engine: the pointer maps to no game point there, yet every cancel that does
// not look at the point still acts, the confirmation box's no included.
#include <gtest/gtest.h>

#include <string>

#include "common/loop_flags.h"
#include "shell/pointer_input.h"
#include "shell/presenter.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "support/engine_harness.h"
#include "system/confirm_box_open.h"

namespace tsumugi::test {
namespace {

// One mode's right click. The two functions are plain pointers, so the lambdas below capture
// nothing and work through the global state. At 720 pixels of height a 4:3 picture is 960 wide,
// which leaves (1280 - 960) / 2 = 160 on each side: 40 lies on the left bar and 1240 on the right.
struct SideBarCase {
  const char* name;
  int x;  // window x on a side bar: the picture spans 160-1120
  void (*setUp)();
  void (*check)();
};

// Waiting on a click in the given mode, the message window shown.
void WaitIn(int32_t mode) {
  // One click left and the script halted is the state a finished message leaves. The window is
  // shown so that the hiding cases have something to hide.
  GameMode = mode;
  ClickWaitCount = 1;
  ScriptRunning = 0;
  LayerTable[LayerMessageWindow].state = LayerStateShown;
}

// The mode that was left must be saved, since a later click returns to it.
void ExpectHiddenFrom(int32_t mode) {
  EXPECT_EQ(GameMode, ModeWindowHidden);
  EXPECT_EQ(SavedGameMode, mode);
}

class SideBarRightClickTest : public EngineHarness,
                              public ::testing::WithParamInterface<SideBarCase> {
 protected:
  SideBarRightClickTest() {
    game.title = kit::UniqueTitle("side-bar");
    // A script that does nothing but wait for a click, so that it changes none of the state a case
    // sets up.
    game.systemScripts = {"%MoveAll(1,0);"};
  }
};

TEST_P(SideBarRightClickTest, ACancelThatIgnoresThePointActsFromTheSideBars) {
  const SideBarCase& c = GetParam();
  ASSERT_TRUE(Start().running);
  // Lets the script reach its wait first; commands that ran later could overwrite what setUp puts
  // in place.
  Turns(5);
  UserSettings.FullScreen = 1;
  ASSERT_TRUE(SetPresenterMode(false, true, 1280, 720));
  ASSERT_EQ(PresenterState.scaled, 1);
  // Copies, because the mapping takes variables it may write to, and the case is const. The
  // assertion guards the premise: if the point mapped into the picture, the test would pass
  // without trying a side bar.
  int gx = c.x;
  int gy = 300;
  ASSERT_FALSE(WindowToGameCoords(gx, gy)) << "the point lies on a side bar";

  c.setUp();
  MousePosition = {c.x, 300};
  platform.PushEvent({EventKind::RButtonDown, c.x, 300});
  platform.PushEvent({EventKind::RButtonUp, c.x, 300});
  Turns(2);  // the two events; no tick runs in those turns
  c.check();
  // Checked for every case, but it matters most for the confirmation box, which asks about
  // quitting: answering no must not end the loop.
  EXPECT_EQ(QuitFlag.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SideBarRightClickTest,
    ::testing::Values(
        SideBarCase{"TextStopsAutoMode", 40,
                    [] {
                      // A running auto mode takes the first right click for itself, so the window
                      // must stay and the mode must not change.
                      WaitIn(ModeText);
                      AutoMode = 1;
                    },
                    [] {
                      EXPECT_EQ(AutoMode, 0);
                      EXPECT_EQ(GameMode, ModeText);
                    }},
        SideBarCase{"TextHidesTheWindow", 1240, [] { WaitIn(ModeTextFree); },
                    [] { ExpectHiddenFrom(ModeTextFree); }},
        SideBarCase{"PanelHidesTheWindow", 40, [] { WaitIn(ModeButtonPanel); },
                    [] { ExpectHiddenFrom(ModeButtonPanel); }},
        SideBarCase{"HiddenWindowComesBack", 40,
                    [] {
                      WaitIn(ModeWindowHidden);
                      // The mode to come back to. A right click on a hidden window restores this
                      // one, so it has to be set by hand here.
                      SavedGameMode = ModeText;
                    },
                    [] { EXPECT_EQ(GameMode, ModeText); }},
        SideBarCase{"HistoryViewCloses", 1240,
                    [] {
                      WaitIn(ModeHistoryView);
                      SavedGameMode = ModeText;
                      // A place among older messages; closing the view must return it to 0, the
                      // live message.
                      HistoryPosition = 3;
                    },
                    [] {
                      EXPECT_EQ(GameMode, ModeText);
                      EXPECT_EQ(HistoryPosition, 0);
                    }},
        SideBarCase{"ChoiceEndsTheSkip", 40,
                    [] {
                      // The skip is to a choice what auto mode is to text: the click ends it and
                      // does nothing more, while the next case, without a skip, hides the window.
                      WaitIn(ModeChoice2);
                      SkipMode = 1;
                    },
                    [] {
                      EXPECT_EQ(SkipMode, 0);
                      EXPECT_EQ(GameMode, ModeChoice2);
                    }},
        SideBarCase{"ChoiceHidesTheWindow", 40, [] { WaitIn(ModeChoice3Free); },
                    [] { ExpectHiddenFrom(ModeChoice3Free); }},
        SideBarCase{"SceneViewerLeaves", 40, [] { WaitIn(ModeSceneViewer); },
                    [] {
                      EXPECT_EQ(GameMode, ModeLoading);
                      EXPECT_EQ(ClickWaitCount, 0);
                    }},
        SideBarCase{"WaitClickCounts", 1240,
                    [] {
                      WaitIn(ModeWaitClick);
                      // Set so that its clearing can be seen: counting the last click must also
                      // release the layer waited on, or the script would stay held.
                      WaitLayer = LayerScreenFade;
                    },
                    [] {
                      EXPECT_EQ(ScriptRunning, 1);
                      EXPECT_EQ(WaitLayer, 0);
                    }},
        SideBarCase{"MovieWaitCounts", 40, [] { WaitIn(ModeMovie); },
                    [] {
                      EXPECT_EQ(ClickWaitCount, 0);
                      EXPECT_EQ(ScriptRunning, 1);
                    }},
        SideBarCase{"ConfirmBoxAnswersNo", 1240,
                    [] {
                      WaitIn(ModeText);
                      // Opened after WaitIn, so that the box covers ModeText and the answer leads
                      // back there. A failed assertion leaves this function alone; check still
                      // runs.
                      OpenConfirmBox(ConfirmQuitGame, 0);
                      ASSERT_EQ(GameMode, ModeConfirm);
                    },
                    [] {
                      EXPECT_EQ(GameMode, ModeText);
                      EXPECT_EQ(ConfirmBoxState.kind, 0);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test
