// The main window procedure on the running engine: activation and
// deactivation in a window and in full screen, the close request that asks
// first, and the keyboard hook that the event pump consults.
#include <gtest/gtest.h>

#include <string>

#include "common/loop_flags.h"
#include "shell/keyboard_hook.h"
#include "shell/pointer_input.h"
#include "shell/window_proc.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Send hands the event straight to MainWindowProc, past the platform's queue, so its effects can
// be checked as soon as the call returns.
class WindowProcTest : public EngineHarness {
 protected:
  void Send(EventKind kind) {
    PlatformEvent event;
    event.kind = kind;
    MainWindowProc(event);
  }
};

struct ActivationCase {
  const char* name;
  bool fullScreen;
  bool active;
  int32_t runState;
  bool minimized;
  uint8_t fullScreenAfter;
  bool hooked;
  uint32_t sleptMs;  // the wait before the tick runs again
};

class ActivationTest : public WindowProcTest,
                       public ::testing::WithParamInterface<ActivationCase> {};

// RunState and RenderEnabled start at the opposite of what each case expects, so a handler that
// wrote neither of them would fail. The full-screen flag starts from the case as well, and its
// value afterwards is compared separately because losing the focus clears it.
TEST_P(ActivationTest, FollowsTheFocus) {
  const ActivationCase& c = GetParam();
  game.systemScripts = {"%MoveAll(1,0);"};
  ASSERT_TRUE(Start().running);
  UserSettings.FullScreen = c.fullScreen ? 1 : 0;
  RunState = c.active ? 0 : 1;
  RenderEnabled = c.active ? 0 : 1;
  platform.minimized = false;
  const int resetsBefore = platform.cursorResets;
  const uint32_t before = platform.clock;
  Send(c.active ? EventKind::Activate : EventKind::Deactivate);
  EXPECT_EQ(RunState.load(), c.runState);
  EXPECT_EQ(RenderEnabled.load(), c.active ? 1 : 0);
  EXPECT_EQ(platform.minimized, c.minimized);
  EXPECT_EQ(UserSettings.FullScreen, c.fullScreenAfter);
  EXPECT_EQ(platform.keyHook() != nullptr, c.hooked);
  // The virtual clock is read just before and after the one event, so the difference is the
  // handler's own wait: kActivationSettleMs when a window is activated, and 0 in the other three
  // cases.
  EXPECT_EQ(platform.clock - before, c.sleptMs);
  if (!c.fullScreen && !c.active) {
    EXPECT_EQ(platform.cursorResets, resetsBefore + 1);
    EXPECT_EQ(EnterKeyReleased, 1);
  }
  if (!c.fullScreen && c.active) {
    // Clicks are refused for the next 50 ms.
    EXPECT_FALSE(IsClickGuardElapsed());
    // One millisecond beyond the guard, so that the check doesn't depend on how the exact boundary
    // is treated.
    platform.AdvanceMs(kClickGuardMs + 1);
    EXPECT_TRUE(IsClickGuardElapsed());
  }
  if (c.fullScreen && !c.active) {
    EXPECT_TRUE(platform.hasCaption);
    EXPECT_EQ(PresenterState.scaled, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTest,
    ::testing::Values(
        ActivationCase{"WindowActivate", false, true, 1, false, 0, true, kActivationSettleMs},
        ActivationCase{"WindowDeactivate", false, false, 0, false, 0, false, 0},
        ActivationCase{"FullScreenActivate", true, true, 1, false, 1, true, 0},
        ActivationCase{"FullScreenDeactivate", true, false, 0, true, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop shrinks only after start-up, so the activation event is the first one handled at the
// new size. The setting and the presenter must change together.
TEST_F(WindowProcTest, ADesktopOfAnotherSizeSendsTheWindowBackToFullScreen) {
  game.systemScripts = {"%MoveAll(1,0);"};
  ASSERT_TRUE(Start().running);
  UserSettings.FullScreen = 0;
  UserSettings.WideFullScreen = 1;
  // The shape rule was decided at start-up (1920x1080: wide allowed).
  platform.desktop = {800, 600};
  Send(EventKind::Activate);
  EXPECT_EQ(UserSettings.FullScreen, 1);
  EXPECT_EQ(PresenterState.scaled, 1);
}

TEST_F(WindowProcTest, TheCloseRequestAsksFirstAndIsIgnoredWhileAskingOrMinimized) {
  game.systemScripts = {"%MoveAll(1,0);"};
  ASSERT_TRUE(Start().running);
  GameMode = ModeText;
  // While minimized the request must leave GameMode alone; the same event sent after restoring the
  // window opens the box.
  platform.minimized = true;
  Send(EventKind::CloseRequest);
  EXPECT_EQ(GameMode, ModeText);

  platform.minimized = false;
  Send(EventKind::CloseRequest);
  EXPECT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeText);
  EXPECT_EQ(QuitFlag.load(), 0);

  // GameMode is already ModeConfirm here. The return mode must go on naming the text mode, or
  // answering no would not lead back to it.
  Send(EventKind::CloseRequest);
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeText) << "the open box is left as it is";
  // Unlike CloseRequest, Quit raises QuitFlag at once, even with the question still open.
  Send(EventKind::Quit);
  EXPECT_EQ(QuitFlag.load(), 1);
}

TEST_F(WindowProcTest, TheEventPumpAsksTheHookBeforeTheKeyTable) {
  game.systemScripts = {"%MoveAll(1,0);"};
  ASSERT_TRUE(Start().running);
  UserSettings.FullScreen = 1;
  InstallKeyboardHook();
  platform.SetKey(VkMenu, true);
  platform.PushEvent({EventKind::KeyDown, 0, 0, 0, VkTab});
  platform.PushEvent({EventKind::KeyDown, 0, 0, 0, 'A'});
  PlatformEvent event;
  // One poll has to drop the Tab press and go on to deliver the A behind it. The key table must
  // not show Tab as down, since the hook is asked first.
  ASSERT_TRUE(platform.PollEvent(event));
  EXPECT_EQ(event.key, 'A') << "Alt+Tab was swallowed in full screen";
  EXPECT_FALSE(platform.IsKeyDown(VkTab));
  ASSERT_EQ(platform.swallowedKeys.size(), 1u);

  // A lone Windows key leaves full screen and minimises the window.
  platform.SetKey(VkMenu, false);
  platform.PushEvent({EventKind::KeyDown, 0, 0, 0, VkLWin});
  // The swallowed key was the only event queued, so the poll reports nothing although the hook has
  // acted on it.
  EXPECT_FALSE(platform.PollEvent(event));
  EXPECT_EQ(UserSettings.FullScreen, 0);
  EXPECT_TRUE(platform.minimized);
  EXPECT_EQ(RunState.load(), 0);
}

}  // namespace
}  // namespace tsumugi::test
