// PollKeyboard frame by frame: which key acts in which mode, the order when
// several are held, the latch of the once-per-press keys and the pace of a
// held Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/keyboard_input.h"
#include "shell/keyboard_input_fixture.h"
#include "shell/window_proc.h"
#include "state/choices.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

// Holds keys down, calls PollKeyboard once per frame and compares what changed: the wait count,
// the skip, the mode or the voice index. A click shows as ClickWaitCount going down by one. The
// table cases look at a single frame from a given state; the later tests run several, where the
// result also depends on what earlier frames left behind: the latch of the once-per-press keys,
// the frame counter behind a held Enter, and EnterKeyReleased. A poll without keys frees the latch
// and restarts the counter.
struct KeyCase {
  const char* name;
  int32_t mode;
  int32_t savedMode;
  int32_t waitCount;
  uint8_t skip;
  std::vector<int> keys;
  int32_t waitAfter;
  uint8_t skipAfter;
  int32_t modeAfter;
  int32_t savedAfter;  // -1: not looked at
  bool acted;
  // At 0 the telop rests and Ctrl ends it by setting the wait count to 0; at 64 it still moves and
  // Ctrl does nothing.
  int32_t telopSrcX = 0;
  bool minimized = false;
};

class KeyTableTest : public KeyboardInputTest, public ::testing::WithParamInterface<KeyCase> {};

// The return value is checked apart from the state, since a key can count as acting without
// changing anything: Space on text without a wait returns true and leaves the mode as it was.
TEST_P(KeyTableTest, TheFirstHeldKeyDecides) {
  const KeyCase& c = GetParam();
  GameMode = c.mode;
  SavedGameMode = c.savedMode;
  ClickWaitCount = c.waitCount;
  SkipMode = c.skip;
  LayerTable[LayerTelop].srcX = c.telopSrcX;
  platform.minimized = c.minimized;
  // Most pairs in the table list the losing key first, so the winner comes from the poll's own
  // order and not from the order of pressing.
  for (int key : c.keys) platform.SetKey(key, true);

  EXPECT_EQ(PollKeyboard(), c.acted);
  EXPECT_EQ(ClickWaitCount, c.waitAfter) << "clicks";
  EXPECT_EQ(SkipMode, c.skipAfter);
  EXPECT_EQ(GameMode, c.modeAfter);
  if (c.savedAfter >= 0) {
    EXPECT_EQ(SavedGameMode, c.savedAfter);
  }
  if (c.modeAfter == ModeConfirm) {
    EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  }
}

// Marks a saved mode that is not compared; 0 would not do, as it is a mode itself.
constexpr int N = -1;

// The first key in the poll's order ends the search even when the mode gives it nothing to do:
// with Ctrl and Escape held on a menu, Ctrl is ignored and no box opens. In text, a running skip
// uses up Enter or Space: SkipMode goes to 0 and the wait count stays. The Space cases on text
// start from saved mode 9, so that storing 0 or 1 shows.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        // Enter
        KeyCase{"EnterClicksAWaitingMessage", 0, 0, 100, 0, {VkReturn}, 99, 0, 0, N, true},
        KeyCase{"EnterOnlyEndsASkip", 0, 0, 100, 1, {VkReturn}, 100, 0, 0, N, true},
        KeyCase{"EnterClicksPlainText", 22, 0, 100, 0, {VkReturn}, 99, 0, 22, N, true},
        KeyCase{"EnterClicksAClickWait", 24, 0, 100, 0, {VkReturn}, 99, 0, 24, N, true},
        KeyCase{"EnterOutsideTextLeavesTheSkip", 24, 0, 100, 1, {VkReturn}, 99, 1, 24, N, true},
        // Ctrl
        KeyCase{"CtrlAdvancesText", 0, 0, 100, 0, {VkControl}, 99, 0, 0, N, true},
        KeyCase{"CtrlAdvancesFreeText", 1, 0, 100, 0, {VkControl}, 99, 0, 1, N, true},
        KeyCase{"CtrlAdvancesAClickWait", 24, 0, 100, 0, {VkControl}, 99, 0, 24, N, true},
        KeyCase{"CtrlAdvancesATimedWait", 27, 0, 100, 0, {VkControl}, 99, 0, 27, N, true},
        KeyCase{"CtrlIgnoredOnAMenu", 2, 0, 100, 0, {VkControl}, 100, 0, 2, N, false},
        KeyCase{"CtrlIgnoredInAChoice", 10, 0, 100, 0, {VkControl}, 100, 0, 10, N, false},
        KeyCase{"CtrlEndsATelopAtRest", 21, 0, 100, 0, {VkControl}, 0, 0, 21, N, true, 0},
        KeyCase{"CtrlLeavesAMovingTelop", 21, 0, 100, 0, {VkControl}, 100, 0, 21, N, false, 64},
        // Escape
        KeyCase{"EscapeAsksToQuit", 0, 0, 100, 0, {VkEscape}, 100, 0, ModeConfirm, N, true},
        KeyCase{"EscapeAsksOnAMenu", 2, 0, 0, 0, {VkEscape}, 0, 0, ModeConfirm, N, true},
        KeyCase{"EscapeIgnoredMinimized", 0, 0, 100, 0, {VkEscape}, 100, 0, 0, N, false, 0, true},
        // Space
        KeyCase{"SpaceHidesAWaitingText", 0, 9, 100, 0, {VkSpace}, 100, 0, 5, 0, true},
        KeyCase{"SpaceHidesAWaitingFreeText", 1, 9, 100, 0, {VkSpace}, 100, 0, 5, 1, true},
        KeyCase{"SpaceKeepsTextWithoutAWait", 0, 9, 0, 0, {VkSpace}, 0, 0, 0, 9, true},
        KeyCase{"SpaceOnlyEndsASkip", 0, 9, 0, 1, {VkSpace}, 0, 0, 0, 9, true},
        KeyCase{"SpaceHidesAChoice", 34, 0, 0, 0, {VkSpace}, 0, 0, 5, 34, true},
        KeyCase{"SpaceHidesTheOneOption", 28, 0, 0, 0, {VkSpace}, 0, 0, 5, 28, true},
        KeyCase{"SpaceBringsAChoiceBack", 5, 10, 0, 0, {VkSpace}, 0, 0, 10, N, true},
        KeyCase{"SpaceBringsTextBack", 5, 1, 0, 0, {VkSpace}, 0, 0, 1, N, true},
        KeyCase{"SpaceLeavesAMenuHidden", 5, 2, 0, 0, {VkSpace}, 0, 0, 5, 2, true},
        KeyCase{"SpaceIgnoredOnAMenu", 2, 0, 100, 0, {VkSpace}, 100, 0, 2, 0, true},
        // Keys that do nothing
        KeyCase{"F1DoesNothing", 0, 0, 100, 0, {VkF1}, 100, 0, 0, N, false},
        KeyCase{"EDoesNothing", 0, 0, 100, 0, {'E'}, 100, 0, 0, N, false},
        KeyCase{"WDoesNothing", 0, 0, 100, 0, {'W'}, 100, 0, 0, N, false},
        KeyCase{"UpOutsideAChoice", 0, 0, 100, 0, {VkUp}, 100, 0, 0, N, false},
        KeyCase{"LeftOutsideTheBox", 0, 0, 100, 0, {VkLeft}, 100, 0, 0, N, false},
        // The order when several are held
        KeyCase{"EnterBeforeEscape", 0, 0, 100, 0, {VkEscape, VkReturn}, 99, 0, 0, N, true},
        KeyCase{"CtrlBeforeEscape", 0, 0, 100, 0, {VkEscape, VkControl}, 99, 0, 0, N, true},
        KeyCase{"EscapeBeforeSpace", 0, 0, 100, 0, {VkSpace, VkEscape}, 100, 0, 70, N, true},
        KeyCase{"F1BeforeSpace", 0, 0, 100, 0, {VkSpace, VkF1}, 100, 0, 0, N, false},
        KeyCase{"F1BeforeTheArrows", 10, 0, 0, 0, {VkDown, VkF1}, 0, 0, 10, N, false},
        KeyCase{"SpaceBeforePageUp", 0, 9, 100, 0, {VkPrior, VkSpace}, 100, 0, 5, 0, true},
        KeyCase{"SpaceBeforeBackspace", 0, 9, 100, 0, {VkBack, VkSpace}, 100, 0, 5, 0, true},
        KeyCase{"PageUpBeforeE", 0, 0, 100, 0, {'E', VkPrior}, 100, 0, 0, N, true},
        KeyCase{"ASkippedModeStillDecides", 2, 0, 100, 0, {VkControl, VkEscape}, 100, 0, 2, N,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Which frames of a held Enter click.
std::vector<int> ClickFrames(int frames) {
  // Frames are numbered from 1 within this call, while the engine's counter runs on between calls,
  // so a later list depends on the frames polled before it.
  std::vector<int> clicked;
  for (int frame = 1; frame <= frames; ++frame) {
    const int32_t before = ClickWaitCount;
    PollKeyboard();
    if (ClickWaitCount != before) clicked.push_back(frame);
  }
  return clicked;
}

TEST_F(KeyboardInputTest, HeldEnterClicksEveryEighthFrameInTheTextModes) {
  Hold({VkReturn});
  EXPECT_EQ(ClickFrames(20), (std::vector<int>{1, 9, 17}));
  // A frame without keys: the next press clicks at once.
  Release({VkReturn});
  PollKeyboard();
  Hold({VkReturn});
  EXPECT_EQ(ClickFrames(3), (std::vector<int>{1}));
}

class EnterCounterResetTest : public KeyboardInputTest,
                              public ::testing::WithParamInterface<int> {};

// No keyless frame comes between the two presses, so the lone key has to restart the counter
// itself. Otherwise the click would come only on the seventh frame of the second press, as it does
// after F1.
TEST_P(EnterCounterResetTest, ALoneKeyLetsTheNextEnterClickAtOnce) {
  Hold({VkReturn});
  ASSERT_EQ(ClickFrames(1), (std::vector<int>{1}));
  Release({VkReturn});
  Hold({GetParam()});
  PollKeyboard();
  Release({GetParam()});
  Hold({VkReturn});
  EXPECT_EQ(ClickFrames(1), (std::vector<int>{1}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterCounterResetTest, ::testing::Values('W', VkLeft, VkRight));

TEST_F(KeyboardInputTest, AnotherHeldKeyKeepsTheEnterPace) {
  Hold({VkReturn});
  ASSERT_EQ(ClickFrames(1), (std::vector<int>{1}));
  Release({VkReturn});
  Hold({VkF1});
  PollKeyboard();
  Release({VkF1});
  Hold({VkReturn});
  // The F1 frame counts in the pace: Enter was frame 1 and F1 frame 2, so the second press starts
  // at frame 3 and the due frame, 9, is its seventh.
  EXPECT_EQ(ClickFrames(8), (std::vector<int>{7}));
}

TEST_F(KeyboardInputTest, HeldEnterOutsideTheTextModesClicksOncePerRelease) {
  GameMode = ModeWaitClick;
  // A flag takes the place of the counter here: the click clears it, and a held Enter then does
  // nothing until it is set again. At the text pace, thirty frames would click on 1, 9, 17 and 25.
  EnterKeyReleased = 1;
  Hold({VkReturn});
  EXPECT_EQ(ClickFrames(30), (std::vector<int>{1}));
  EXPECT_EQ(EnterKeyReleased, 0);

  Release({VkReturn});
  PlatformEvent up;
  up.kind = EventKind::KeyUp;
  up.key = VkReturn;
  // Letting the key go in the platform does not set the flag; the key-up event does, so it is
  // handed straight to the window procedure.
  MainWindowProc(up);
  PollKeyboard();
  Hold({VkReturn});
  EXPECT_EQ(ClickFrames(3), (std::vector<int>{1}));
}

TEST_F(KeyboardInputTest, TheLatchedKeysActOncePerPress) {
  // Space hides text only while a message waits, so the count must be above 0.
  ClickWaitCount = 1;
  Hold({VkSpace});
  for (int frame = 0; frame < 5; ++frame) PollKeyboard();
  EXPECT_EQ(GameMode, ModeWindowHidden) << "hidden once, not toggled back";

  // A frame with only an unlatched key held does not free the latch.
  Release({VkSpace});
  Hold({'W'});
  PollKeyboard();
  Release({'W'});
  Hold({VkSpace});
  PollKeyboard();
  EXPECT_EQ(GameMode, ModeWindowHidden);

  Release({VkSpace});
  PollKeyboard();
  Hold({VkSpace});
  PollKeyboard();
  EXPECT_EQ(GameMode, ModeText);
}

TEST_F(KeyboardInputTest, EscapeClearsTheChoiceKey) {
  GameMode = ModeChoice3;
  ChoiceKeyIndex = 2;
  Hold({VkEscape});
  EXPECT_TRUE(PollKeyboard());
  EXPECT_EQ(GameMode, ModeConfirm);
  // The option the arrows stood on is forgotten: with -1, a later Down in the choice starts from
  // none and goes to option 1.
  EXPECT_EQ(ChoiceKeyIndex, -1);
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeChoice3);
  // Held on, it leaves the open box alone.
  EXPECT_FALSE(PollKeyboard());
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeChoice3);
}

struct ReplayCase {
  const char* name;
  int32_t mode;
  uint8_t skip;
  bool replays;
  int alsoHeld = 0;  // a second key
};

class BackspaceTest : public KeyboardInputTest,
                      public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(BackspaceTest, ReplaysTheShownVoice) {
  const ReplayCase& c = GetParam();
  GameMode = c.mode;
  SkipMode = c.skip;
  CurrentBgmTrack = 1;  // no music start before the voice
  // Starting from 0 makes a replay visible as the change to 7, the voice in the record that
  // HistoryPosition selects.
  LastVoiceExIndex = 0;
  HistoryPosition = 1;
  MessageHistory.records[1].voice = 7;
  MessageHistory.records[1].voiceCharacter = 3;
  Hold({VkBack});
  if (c.alsoHeld != 0) Hold({c.alsoHeld});
  PollKeyboard();
  EXPECT_EQ(LastVoiceExIndex, c.replays ? 7 : 0);
  EXPECT_EQ(SkipMode, c.skip) << "Backspace leaves a skip running";
}

// Unlike Enter and Space in text, Backspace during a skip neither ends it nor does its own work.
// Page Up and Page Down win over it, and it wins over Down.
INSTANTIATE_TEST_SUITE_P(
    Modes, BackspaceTest,
    ::testing::Values(ReplayCase{"Text", 0, 0, true}, ReplayCase{"FreeText", 1, 0, true},
                      ReplayCase{"HistoryView", 6, 0, true}, ReplayCase{"Choice", 10, 0, true},
                      ReplayCase{"FreeChoice", 35, 0, true},
                      ReplayCase{"WhileSkipping", 0, 1, false},
                      ReplayCase{"OneOption", 28, 0, false}, ReplayCase{"Menu", 2, 0, false},
                      ReplayCase{"ClickWait", 24, 0, false},
                      ReplayCase{"PageUpBeforeIt", 0, 0, false, VkPrior},
                      ReplayCase{"PageDownBeforeIt", 0, 0, false, VkNext},
                      ReplayCase{"ItBeforeTheArrows", 10, 0, true, VkDown}),
    [](const auto& info) { return std::string(info.param.name); });

// Only story text is held back: the system scripts' messages count as read.
TEST_F(KeyboardInputTest, CtrlAnswersUnreadSystemText) {
  // The setting and the unread mark would together hold story text back; here the story archive is
  // not selected, so Ctrl still takes the count from 100 to 99.
  UserSettings.SkipReadTextOnly = 1;
  ASSERT_FALSE(IsStoryArchiveSelected());
  ASSERT_EQ(ReadTextAt(CurrentScriptNumber, MessageIndex), 0);
  Hold({VkControl});
  EXPECT_TRUE(PollKeyboard());
  EXPECT_EQ(ClickWaitCount, 99);
}

}  // namespace
}  // namespace tsumugi::test
