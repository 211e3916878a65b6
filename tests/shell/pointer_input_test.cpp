// The pointer routines on the headless backend with the state set by hand:
// the last click of a wait (history push, read mark, voice flag, resume
// counter), the click guard, the right-button cancel and the coordinate
// mapping of the scaled full screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/text_render.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/window_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// Starts each test in ModeText with an unscaled picture, where window points are game points, and
// with an empty history, so that the records found later are the ones a test wrote.
class PointerInputTest : public HeadlessTest {
 protected:
  PointerInputTest() {
    GameMode = ModeText;
    PresenterState = kUnscaledPresenterState;
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
  }
  // Puts a message in record 0, the live one, and halts the script on the given number of clicks;
  // 0 means that no wait is pending. The text is copied without a bound and must fit the record
  // with its terminator.
  void WaitOn(int clicks, const char* text, int32_t textState) {
    ClickWaitCount = clicks;
    ScriptRunning = 0;
    std::strcpy(MessageHistory.records[0].text, text);
    LayerTable[LayerMessageText].state = textState;
  }
};

// A text and the state of its layer when the last click comes; both decide whether the message
// enters the history.
struct PushCase {
  const char* name;
  const char* text;
  int32_t textState;
  bool pushed;
};

class HistoryPushTest : public PointerInputTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(HistoryPushTest, TheLastClickArchivesOnlyAShownText) {
  const PushCase& c = GetParam();
  std::strcpy(MessageHistory.records[1].text, "older");
  WaitOn(1, c.text, c.textState);
  // A place away from the live message, to show that the last click returns it to 0 whether or not
  // the text is archived.
  HistoryPosition = 3;
  EXPECT_TRUE(HandleLeftClick(10, 10));
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(HistoryPosition, 0);
  // Record 0 is emptied in all three cases, so a text that was not archived is gone rather than
  // kept for the next click.
  EXPECT_EQ(MessageHistory.records[0].text[0], '\0');
  if (c.pushed) {
    EXPECT_EQ(std::string(MessageHistory.records[1].text), c.text);
    EXPECT_EQ(std::string(MessageHistory.records[2].text), "older");
  } else {
    EXPECT_EQ(std::string(MessageHistory.records[1].text), "older");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryPushTest,
    ::testing::Values(PushCase{"ShownText", "text", LayerStateShown, true},
                      PushCase{"HiddenLayer", "text", 0, false},
                      PushCase{"EmptyText", "", LayerStateShown, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerInputTest, TheOldestRecordIsDroppedWhenTheHistoryIsFull) {
  // Index 64 is the last record. The push moves each one up by one, so 63 lands on 64 and the text
  // that stood there is lost, while the live message takes 1.
  std::strcpy(MessageHistory.records[64].text, "oldest");
  std::strcpy(MessageHistory.records[63].text, "next");
  WaitOn(1, "now", LayerStateShown);
  HandleLeftClick(0, 0);
  EXPECT_EQ(std::string(MessageHistory.records[64].text), "next");
  EXPECT_EQ(std::string(MessageHistory.records[1].text), "now");
}

TEST_F(PointerInputTest, TheReadMarkIsSetOnlyInTheStoryArchiveAndWithinTheTable) {
  WaitOn(1, "a", LayerStateShown);
  // The script number and message index are kept across the change of archive below, so the same
  // cell, 4 and 7, is looked at before and after.
  CurrentScriptNumber = 4;
  MessageIndex = 7;
  HandleLeftClick(0, 0);
  EXPECT_EQ(ReadTextAt(4, 7), 0) << "the system archive keeps no marks";
  EXPECT_EQ(MessageIndex, 7);

  // From here on the same click also sets the mark and moves MessageIndex from 7 to 8; in the
  // system archive it did neither.
  SelectScriptArchive(1);
  WaitOn(1, "a", LayerStateShown);
  HandleLeftClick(0, 0);
  EXPECT_EQ(ReadTextAt(4, 7), 1);
  EXPECT_EQ(MessageIndex, 8);

  // A column past the table advances without writing anywhere.
  MessageIndex = kReadTextMessages;
  WaitOn(1, "a", LayerStateShown);
  HandleLeftClick(0, 0);
  EXPECT_EQ(MessageIndex, kReadTextMessages + 1);
}

TEST_F(PointerInputTest, TheLastClickClearsTheWaitStateAndRestoresTheResumeCounter) {
  WaitOn(1, "a", LayerStateShown);
  ClickWaitFlags = ClickWaitVoicePlaysOn;
  AutoWaitStart = 123;
  AutoWaitDelay = 456;
  // A resume counter other than zero replaces the command position: the script goes on from 9
  // instead of 20, and the counter is cleared so that it serves one wait.
  ClickWaitResumeCounter = 9;
  CommandCounter = 20;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  HandleLeftClick(0, 0);
  EXPECT_EQ(ClickWaitFlags, 0);
  EXPECT_EQ(AutoWaitStart, 0u);
  EXPECT_EQ(AutoWaitDelay, 0u);
  EXPECT_EQ(CommandCounter, 9);
  EXPECT_EQ(ClickWaitResumeCounter, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
}

TEST_F(PointerInputTest, TheClickGuardRefusesClicksForFiftyMilliseconds) {
  WaitOn(1, "a", LayerStateShown);
  // The guard counts from the platform clock as it stands now: after 49 ms a click is refused, and
  // after 49 + 2 = 51 ms it is accepted.
  StartClickGuard();
  platform.AdvanceMs(49);
  EXPECT_FALSE(HandleLeftClick(0, 0));
  EXPECT_EQ(ClickWaitCount, 1) << "a guarded click does nothing";
  // The click made without a pointer obeys the same guard.
  EXPECT_FALSE(AdvanceByClick());
  platform.AdvanceMs(2);
  EXPECT_TRUE(HandleLeftClick(0, 0));
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(ClickGuard, 0u) << "the first accepted click clears the guard";
}

TEST_F(PointerInputTest, LeftClicksOnTheSideBarsOfTheScaledScreenDoNothing) {
  PresenterState = kScaledPresenterState;
  WaitOn(1, "a", LayerStateShown);
  AutoMode = 1;
  // The result is true although nothing happens: false is kept for clicks the guard refuses, and a
  // side bar click is not one of those. Auto mode staying on shows that the click ended before any
  // handling.
  EXPECT_TRUE(HandleLeftClick(100, 300));
  EXPECT_TRUE(HandleLeftClick(1200, 300));
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(AutoMode, 1);
  // AdvanceByClick lands on the picture's left edge.
  EXPECT_TRUE(AdvanceByClick());
  EXPECT_EQ(ClickWaitCount, 0);
}

TEST_F(PointerInputTest, TheRightClickFirstOnlyStopsAutoThenHidesTheWindow) {
  WaitOn(1, "a", LayerStateShown);
  LayerTable[LayerMessageWindow].state = LayerStateShown;
  AutoMode = 1;
  // The result tells the two steps apart: false when the click was spent on stopping auto mode,
  // true when it hid the window.
  EXPECT_FALSE(HandleRightClick(400, 300));
  EXPECT_EQ(AutoMode, 0);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_TRUE(HandleRightClick(400, 300));
  EXPECT_EQ(GameMode, ModeWindowHidden);
  EXPECT_EQ(SavedGameMode, ModeText);
  // Any click brings the window back.
  EXPECT_TRUE(HandleLeftClick(400, 300));
  EXPECT_EQ(GameMode, ModeText);
  // Bringing the window back costs no click of the wait, so the reader sees the message again
  // before moving on.
  EXPECT_EQ(ClickWaitCount, 1);
}

// A message-window button in game coordinates, shown with the strip.
void PlaceButton(int index, int x, int y) {
  WindowLayoutTable[index] = LayoutRecord{x, y, 40, 20, 0, 0, 500, 600, 1, 0, 0, 0};
  LayerTable[LayerWindowButtons].state = LayerStateShown;
  LayerTable[LayerWindowButtons].imageId = 1;
}

TEST_F(PointerInputTest, TheSkipButtonIsHeldBackByUnreadTextInModeText) {
  PlaceButton(LayoutSkip, 700, 500);
  UserSettings.SkipReadTextOnly = 1;
  // Together with the message index this picks a cell whose read mark is not set, so the message
  // counts as unread.
  CurrentScriptNumber = 2;
  MessageIndex = 3;
  WaitOn(1, "a", LayerStateShown);
  HandleLeftClick(710, 510);
  EXPECT_EQ(SkipMode, 0);
  EXPECT_EQ(ClickWaitCount, 1) << "the button took the click without counting it";

  // The same click on the same unread message now works: the limit to read text holds in ModeText
  // but not in this mode.
  GameMode = ModeTextFree;
  HandleLeftClick(710, 510);
  EXPECT_EQ(SkipMode, 1);
  EXPECT_EQ(ClickWaitCount, 0) << "the skip answered the wait at once";
}

TEST_F(PointerInputTest, TheButtonsOnlyActWhileAWaitIsPendingAndNotWhileLocked) {
  PlaceButton(LayoutAuto, 600, 500);
  // The point 610,510 lies inside the button throughout; only the wait and the lock change between
  // the three clicks.
  WaitOn(0, "a", LayerStateShown);
  HandleLeftClick(610, 510);
  EXPECT_EQ(AutoMode, 0) << "no wait pending: the button is not there";

  WaitOn(1, "a", LayerStateShown);
  WindowButtonLock = 1;
  HandleLeftClick(610, 510);
  EXPECT_EQ(AutoMode, 0);
  EXPECT_EQ(ClickWaitCount, 1) << "a locked button swallows the click";

  WindowButtonLock = 0;
  HandleLeftClick(610, 510);
  EXPECT_EQ(AutoMode, 1);
  // Turning auto mode on also answers the pending wait, as the skip button does.
  EXPECT_EQ(ClickWaitCount, 0);
}

TEST_F(PointerInputTest, TheHoverHighlightsTheButtonUnderThePointer) {
  PlaceButton(LayoutExit, 300, 560);
  WaitOn(1, "a", LayerStateShown);
  // The point 320,570 lies within the button's 300 to 340 and 560 to 580. The second poll moves x
  // alone to 100, which is enough to put the light out.
  platform.cursorX = 320;
  platform.cursorY = 570;
  PollMouseHover();
  EXPECT_EQ(MousePosition.x, 320);
  const LayerRecord& highlight = LayerTable[17];
  EXPECT_EQ(highlight.state, LayerStateShown);
  EXPECT_EQ(highlight.x, 300);
  EXPECT_EQ(highlight.srcX, 500);
  EXPECT_EQ(highlight.srcY, 600);
  platform.cursorX = 100;
  PollMouseHover();
  EXPECT_EQ(highlight.state, 0);
}

TEST_F(PointerInputTest, WithoutAWaitTheFixedSkipAreaTogglesTheSkip) {
  LayerTable[LayerWindowButtons].state = LayerStateShown;
  WaitOn(0, "a", LayerStateShown);
  AutoMode = 1;
  // The two clicks are opposite corners, 735,551 and 799,571, and both count as inside. No layout
  // entry is placed, so the area does not depend on the window's own buttons. Turning the skip on
  // also ends auto mode.
  HandleLeftClick(735, 551);
  EXPECT_EQ(SkipMode, 1);
  EXPECT_EQ(AutoMode, 0);
  HandleLeftClick(799, 571);
  EXPECT_EQ(SkipMode, 0);
}

// Closing the in-window history view puts the name window back on the live
// message's speaker, after the view showed the speakers of older records.
struct HistoryCloseCase {
  // srcX and srcY are the name cell expected after the view closes; right chooses the mouse
  // button, since both ways of closing must give the same result.
  const char* name;
  int32_t savedMode;
  bool right;
  int32_t srcX;
  int32_t srcY;
};

class HistoryCloseTest : public PointerInputTest,
                         public ::testing::WithParamInterface<HistoryCloseCase> {};

TEST_P(HistoryCloseTest, TheNameWindowShowsTheLiveSpeakerAgain) {
  const HistoryCloseCase& c = GetParam();
  // The width decides how many name cells fit in a row: 800 / 136 gives 5. Speaker 7 therefore
  // sits in column 7 % 5 = 2 and row 7 / 5 = 1, which is the source 272,34 expected below.
  ScreenWidth = 800;
  ScreenHeight = 600;
  GameMode = ModeHistoryView;
  SavedGameMode = c.savedMode;
  HistoryPosition = 3;
  MessageHistory.records[0].speaker = 7;
  // The record on view has another speaker, whose cell is 136,0. If the name window were not
  // updated on closing, it would go on showing this one.
  MessageHistory.records[3].speaker = 1;
  LayerRecord& name = LayerTable[LayerNameWindow];
  name.width = 136;
  name.height = 34;
  name.srcX = 136;  // the older record's speaker
  name.srcY = 0;
  // The position the view closes to: record 0, the live message, in text, and record 1 in the
  // choice modes.
  const int floor = c.savedMode == ModeText ? 0 : 1;
  MessageHistory.records[floor].colour[0] = 11;  // B, G, R
  MessageHistory.records[floor].colour[1] = 22;
  MessageHistory.records[floor].colour[2] = 33;
  // All zero beforehand, so that the colour bytes found later were written by the closing click,
  // and a zero past the cleared part shows where the fill stopped.
  TextSheetColor.assign(kTextSheetBytes, 0);
  c.right ? HandleRightClick(100, 100) : HandleLeftClick(100, 100);
  EXPECT_EQ(GameMode, c.savedMode);
  EXPECT_EQ(HistoryPosition, floor);
  // The floor record's colour over the sheet's pixels, not its spare bytes.
  EXPECT_EQ(TextSheetColor[kTextSheetClearBytes - 3], 11);
  EXPECT_EQ(TextSheetColor[kTextSheetClearBytes - 2], 22);
  EXPECT_EQ(TextSheetColor[kTextSheetClearBytes - 1], 33);
  EXPECT_EQ(TextSheetColor[kTextSheetClearBytes], 0);
  EXPECT_EQ(name.srcX, c.srcX);
  EXPECT_EQ(name.srcY, c.srcY);
}

// The choice modes differ: ModeChoice2 goes to the first cell, 0,0, while ModeChoiceWindow keeps
// the speaker of record 0, even though its position stops at record 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryCloseTest,
    ::testing::Values(HistoryCloseCase{"LeftClickInText", ModeText, false, 272, 34},
                      HistoryCloseCase{"RightClickInText", ModeText, true, 272, 34},
                      HistoryCloseCase{"ChoiceShowsTheFirstCell", ModeChoice2, false, 0, 0},
                      HistoryCloseCase{"ChoiceWindowKeepsTheSpeaker", ModeChoiceWindow, true, 272,
                                       34}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test
