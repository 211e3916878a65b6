// SetMode, the mode panel's buttons, the history reset and the click waits
// of a movie background, each run by the interpreter of the started engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "commands_mode_fixture.h"
#include "common/render_lock.h"
#include "kit/picture.h"
#include "script/commands_mode.h"
#include "shell/pointer_input.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/window_layout.h"

namespace tsumugi::test {
namespace {

// Each row names the mode and what must hold after the command. The test first sets the state to
// values that a change would disturb, so an expected 1 for skip or autoMode means that the mode
// left it alone.
struct SetModeCase {
  int32_t mode;
  StepResult result;
  uint8_t running;
  uint8_t skip;
  uint8_t autoMode;
  int32_t partsState;
  // The panel is shown beforehand, so 0 means that the mode took it away; among these rows 12
  // alone leaves it shown.
  int32_t panelState;
  bool menusCleared;
  bool rollCleared;  // window layout records 16-47
};

class SetModeEngineTest : public ModeCommandsEngine,
                          public ::testing::WithParamInterface<SetModeCase> {};

// The commands in Story's second string are run one at a time by Step once StartToMark has reached
// the mark, so the state can be set up just before the command under test.
TEST_P(SetModeEngineTest, SetsTheModeAndWhatItStartsWith) {
  const SetModeCase& c = GetParam();
  Story("", "%SetMode(" + std::to_string(c.mode) + ");");
  ASSERT_TRUE(StartToMark());
  // The mode before the command matters: the button panel stores it to return to later, as the
  // last check of this test shows.
  ASSERT_EQ(GameMode, ModeScriptOnly);
  SkipMode = 1;
  AutoMode = 1;
  ChoiceKeyIndex = 3;
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, 77, LayerStateShown, 0};
  LayerTable[LayerModePanel].state = LayerStateShown;
  LayerTable[LayerParts].state = 0;
  MenuSlot[5].x = 9;
  MenuObject[7].x = 9;
  // Record 15 lies just below the cleared range and must survive; 20 and 47 lie inside it, 47
  // being its last.
  WindowLayoutTable[15].enabled = 1;
  WindowLayoutTable[20].enabled = 1;
  WindowLayoutTable[47].enabled = 1;

  EXPECT_EQ(Step(), c.result);
  // The command must not keep the render lock when it returns, whichever mode was chosen.
  EXPECT_FALSE(RenderLock.HeldByThisThread());
  EXPECT_EQ(GameMode, c.mode);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_EQ(ScriptRunning, c.running);
  EXPECT_EQ(SkipMode, c.skip);
  EXPECT_EQ(AutoMode, c.autoMode);
  EXPECT_EQ(LayerTable[LayerParts].state, c.partsState);
  EXPECT_EQ(LayerTable[LayerModePanel].state, c.panelState);
  EXPECT_EQ(MenuSlot[5].x == 0 && MenuObject[7].x == 0, c.menusCleared);
  EXPECT_EQ(WindowLayoutTable[15].enabled, 1);
  EXPECT_EQ(WindowLayoutTable[20].enabled == 0 && WindowLayoutTable[47].enabled == 0,
            c.rollCleared);
  // The list menu starts with no entry chosen, so the key index of 3 and the icon's imageId of 77
  // both have to become -1.
  if (c.mode == ModeListMenu) {
    EXPECT_EQ(LayerTable[LayerClickIcon].imageId, -1);
    EXPECT_EQ(ChoiceKeyIndex, -1);
  }
  // The panel record is compared whole. Its imageId holds the mode that was active before, here
  // ModeScriptOnly, and EraseButton goes back to that mode.
  if (c.mode == ModeButtonPanel) {
    const LayerRecord panel{30, 30, 0, 200, 120, 30, 255, ModeScriptOnly, LayerStateShown, 0};
    EXPECT_EQ(std::memcmp(&LayerTable[LayerModePanel], &panel, sizeof panel), 0);
  }
}

// Modes 1 and 22 end the step and switch skipping off. Modes 4, 30 and 53 stop the script, and 30
// also ends skip and auto mode. Mode 0 clears the roll's layout records, 31 the menu tables, and
// 25 changes none of the listed values.
INSTANTIATE_TEST_SUITE_P(
    Modes, SetModeEngineTest,
    ::testing::Values(SetModeCase{0, StepContinue, 1, 1, 1, 0, 0, false, true},
                      SetModeCase{1, StepStop, 1, 0, 1, 0, 0, false, false},
                      SetModeCase{4, StepContinue, 0, 1, 1, 1, 0, false, false},
                      SetModeCase{12, StepContinue, 1, 1, 1, 0, 1, false, false},
                      SetModeCase{22, StepStop, 1, 0, 1, 0, 0, false, false},
                      SetModeCase{25, StepContinue, 1, 1, 1, 0, 0, false, false},
                      SetModeCase{30, StepContinue, 0, 0, 0, 0, 0, false, false},
                      SetModeCase{31, StepContinue, 1, 1, 1, 0, 0, true, false},
                      SetModeCase{53, StepContinue, 0, 1, 1, 0, 0, false, false}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

using ModePanelEngineTest = ModeCommandsEngine;

// A leading 0 writes nothing, so even ReturnEntry keeps its 5. With 11, 12, 13, 0, 14 three
// entries are written and 14 is never reached. Of ten arguments the first eight are used, and the
// eighth replaces the 99.
TEST_F(ModePanelEngineTest, SetButtonFillsTheTableUpToTheFirstZeroAndAtMostEight) {
  struct Case {
    const char* args;
    int32_t expected[kScriptButtonEntries];
    int32_t returnEntry;
  };
  // Entry 7 holds 99 before each case; ReturnEntry 5.
  const Case cases[] = {
      {"0,4,5", {0, 0, 0, 0, 0, 0, 0, 99}, 5},
      {"11,12,13,0,14", {11, 12, 13, 0, 0, 0, 0, 99}, 0},
      {"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8}, 0},
  };
  // The commands are joined into one script, so each Step in the loop below runs the command of
  // its own case, in the same order.
  std::string commands;
  for (const Case& c : cases) commands += std::string("%SetButton(") + c.args + ");";
  Story("", commands);
  ASSERT_TRUE(StartToMark());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    for (ScriptButtonEntry& entry : ScriptButtonTable) entry = {};
    // A value no case passes in: entry 7 still holding 99 shows that entries behind the first zero
    // are left alone, not cleared.
    ScriptButtonTable[7].picture = 99;
    ScriptButtonTable[2].flag = 1;
    ReturnEntry = 5;
    EXPECT_EQ(Step(), StepContinue);
    for (int k = 0; k < kScriptButtonEntries; ++k)
      EXPECT_EQ(ScriptButtonTable[k].picture, c.expected[k]) << k;
    // The flag is cleared together with the picture, so it is checked only where entry 2 was
    // written.
    if (c.expected[2] != 0) {
      EXPECT_EQ(ScriptButtonTable[2].flag, 0);
    }
    EXPECT_EQ(ReturnEntry, c.returnEntry);
  }
}

// The shade identifies the picture: background 1 is 100 and background 2 is 200. The story starts
// on background 1 in mode 0, and the panel's buttons stand for backgrounds 2 and 3.
TEST_F(ModePanelEngineTest, ThePanelShowsTheButtonBackgroundsAndEraseButtonFadesTheOldOneBack) {
  for (uint8_t shade : {10, 100, 200, 250})
    game.backgrounds.push_back(kit::Picture(800, 600, {shade, shade, shade}));
  Story("%SetBackGround(1,0);%SetMode(0);",
        "%SetMode(12);%SetButton(2,3);%MoveAll(1);%EraseButton();%SetFlag(91);");
  ASSERT_TRUE(StartToMark());
  ASSERT_TRUE(TurnUntil([] { return ClickWaitCount == 1; }));
  EXPECT_EQ(GameMode, ModeButtonPanel);
  EXPECT_EQ(LayerTable[LayerModePanel].imageId, ModeText);

  HandleLeftClick(40, 40);  // the panel's button: background 2 cross-fades in
  // ReturnEntry moves to 1 as the first button's picture starts to fade in. A value other than 0
  // tells EraseButton that there is a scene background to bring back.
  EXPECT_EQ(ReturnEntry, 1);
  EXPECT_EQ(TransitionPicture[0], 200);
  // The new picture is in BackgroundPicture only after the cross-fade, so the layer wait has to
  // end first. The click wait is still open, since a click on the button does not use it up.
  ASSERT_TRUE(TurnUntil([] { return WaitLayer == 0 && ClickWaitCount == 1; }));
  EXPECT_EQ(BackgroundPicture[0], 200);

  HandleLeftClick(400, 300);  // elsewhere: the wait ends and the script erases the panel
  // SetFlag stands directly behind EraseButton in the script, so flag 91 shows that the erase has
  // run.
  ASSERT_TRUE(TurnUntil([] { return GameFlags[91] == 1; }));
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(LayerTable[LayerModePanel].state, 0);
  for (const ScriptButtonEntry& entry : ScriptButtonTable) EXPECT_EQ(entry.picture, 0);
  EXPECT_EQ(ReturnEntry, 0);
  // The scene's own background (picture 1) comes back.
  EXPECT_EQ(TransitionPicture[0], 100);
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  // Tested as a bit, since the state may carry other bits beside it.
  EXPECT_EQ(second.state & LayerStatePanelChange, LayerStatePanelChange);
  EXPECT_EQ(second.speed, 4);
  EXPECT_EQ(WaitLayer, LayerSecondBackground);
}

// The sheet is sprite 1, loaded by SetBuffer(1), with the normal look at row 200 and the lit one
// at row 230. Sprite 0 is there to fill the first place.
TEST_F(ModePanelEngineTest, ThePanelIsDrawnFromTheSheetAndLitUnderThePointer) {
  constexpr kit::Bgr kBackdrop{20, 30, 40}, kNormal{200, 10, 10}, kLit{10, 200, 10};
  game.backgrounds = {kit::Picture(800, 600, kBackdrop)};
  kit::Picture sheet(800, 600, {}, 0);
  kit::FillRect(sheet, 0, 200, 120, 30, kNormal);
  kit::FillRect(sheet, 0, 230, 120, 30, kLit);
  game.sprites = {kit::Picture(8, 8), sheet};
  Story("%SetBackGround(0,0);%SetBuffer(1);%SetMode(0);", "%SetMode(12);%MoveAll(1);%EraseButton();");
  ASSERT_TRUE(StartToMark());
  ASSERT_TRUE(TurnUntil([] { return ClickWaitCount == 1; }));
  // Composed over a black frame: each blend at 255 keeps a trace of what
  // was under it, d + floor((s - d) x 255 / 256).
  auto shown = [this](int x, int y) {
    // Cleared before each render, or the trace of the previous frame would change the expected
    // colour.
    std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0);
    Render();
    return platform.frames.back().at(x, y) & 0xffffff;
  };
  // Repeats the blend for one channel at a time. A backdrop blue of 20 over black gives 20 x 255 /
  // 256 = 19.
  auto over = [](uint32_t d, uint32_t s) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      const int dc = int((d >> shift) & 0xff), sc = int((s >> shift) & 0xff);
      const int t = (sc - dc) * 255;
      // C++ division rounds toward zero, so a negative difference needs the + 255 to round down.
      // From 19 to 10, t is -2295 and the step is -9, giving 10; without it the step would be -8
      // and the result 11.
      out |= uint32_t(dc + (t >= 0 ? t / 256 : -((-t + 255) / 256))) << shift;
    }
    return out;
  };
  const auto bgr = [](kit::Bgr c) { return uint32_t(c.b) | uint32_t(c.g) << 8 | uint32_t(c.r) << 16; };
  const uint32_t backdrop = over(0, bgr(kBackdrop));
  // The panel goes through its mask (opaque) and then its alpha: two stages.
  auto packed = [&](kit::Bgr c) {
    // Each stage loses a little: the normal look's blue of 200 over 19 becomes 199 in the first
    // and 198 in the second.
    return c == kBackdrop ? backdrop : over(backdrop, over(backdrop, bgr(c)));
  };
  // The points sit on both sides of each edge. The last pixels inside are 30 + 120 - 1 = 149
  // across and 30 + 30 - 1 = 59 down.
  struct Point {
    int x, y;
    bool inside;
  };
  // The panel's 120 x 30 at (30, 30), both far edges excluded.
  const Point points[] = {{30, 30, true},   {149, 59, true},  {29, 40, false},
                          {150, 40, false}, {60, 29, false},  {60, 60, false}};
  for (const kit::Bgr look : {kNormal, kLit}) {
    // The hover tests the pointer against the rectangle with both edges in.
    platform.SetCursorPos(look == kLit ? 60 : 400, look == kLit ? 40 : 400);
    // The hover is worked out in the engine's turns, so they must run before srcY and the picture
    // show the new pointer position.
    Turns(2);
    EXPECT_EQ(LayerTable[LayerModePanel].srcY, look == kLit ? 230 : 200);
    for (const Point& p : points) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      EXPECT_EQ(shown(p.x, p.y), p.inside ? packed(look) : packed(kBackdrop));
    }
  }
  // A click beside the panel ends the wait of MoveAll, and the script goes on to EraseButton.
  HandleLeftClick(400, 300);
  ASSERT_TRUE(TurnUntil([] { return LayerTable[LayerModePanel].state == 0; }));
  EXPECT_EQ(shown(60, 40), packed(kBackdrop)) << "EraseButton takes it away";
}

// The first SetMode gives the panel a mode to return to. No button was clicked, so ReturnEntry is
// 0 and no fade is started, but the button table is emptied all the same.
TEST_F(ModePanelEngineTest, EraseButtonWithoutAPanelBackgroundOnlyReturnsToTheMode) {
  Story("%SetMode(1);%SetMode(12);", "%EraseButton();");
  ASSERT_TRUE(StartToMark());
  ScriptButtonTable[3].picture = 5;
  // The layer and the wait are cleared by hand, so that anything found in them afterwards would
  // come from EraseButton.
  LayerTable[LayerSecondBackground] = {};
  WaitLayer = 0;
  ReturnEntry = 0;
  EXPECT_EQ(Step(), StepContinue);
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(ScriptButtonTable[3].picture, 0);
  EXPECT_EQ(LayerTable[LayerSecondBackground].state, 0);
  EXPECT_EQ(WaitLayer, 0);
}

using HistoryEngineTest = ModeCommandsEngine;

// Every byte of the zone is set to a non-zero value first, so a single byte left out by the reset
// is counted. The variables set beside it must keep their values.
TEST_F(HistoryEngineTest, LogResetClearsTheWholeHistoryZoneAndNothingBeside) {
  Story("", "%LogReset();");
  ASSERT_TRUE(StartToMark());
  std::memset(&MessageHistory, 0x5a, sizeof MessageHistory);
  HistoryPosition = 3;
  FontPosition = {1, 7, 8};
  NameTemplateLoaded = 1;
  TextLineStarts[0] = 4;
  EXPECT_EQ(Step(), StepStop);
  EXPECT_FALSE(RenderLock.HeldByThisThread());
  const auto* bytes = reinterpret_cast<const uint8_t*>(&MessageHistory);
  size_t nonZero = 0;
  for (size_t k = 0; k < sizeof MessageHistory; ++k) nonZero += bytes[k] != 0;
  EXPECT_EQ(nonZero, 0u);
  EXPECT_EQ(PendingHistoryName.set, 0);
  EXPECT_EQ(ChoiceMessageCopy.text[0], 0);
  EXPECT_EQ(HistoryPosition, 3);
  EXPECT_EQ(FontPosition.x, 7);
  EXPECT_EQ(NameTemplateLoaded, 1);
  EXPECT_EQ(TextLineStarts[0], 4);
}

// The expected zone is a copy of the filled one with two fields changed. Comparing all bytes
// catches a write to any other field or record.
TEST_F(HistoryEngineTest, WriteLogFileSetsOnlyTheVoiceAndSoundOfTheCurrentRecord) {
  Story("", "%WriteLogFile(12,34);");
  ASSERT_TRUE(StartToMark());
  std::memset(&MessageHistory, 0x11, sizeof MessageHistory);
  MessageHistoryZone expected;
  std::memcpy(&expected, &MessageHistory, sizeof expected);
  expected.records[0].voice = 12;
  expected.records[0].soundEffect = 34;
  EXPECT_EQ(Step(), StepStop);
  EXPECT_EQ(std::memcmp(&expected, &MessageHistory, sizeof expected), 0);
}

using MovieWaitEngineTest = ModeCommandsEngine;

// The argument becomes both the number of clicks and the number of movie wraps to wait for, and
// the script stops.
TEST_F(MovieWaitEngineTest, MoveAllExWaitsForClicksAndMovieWraps) {
  Story("", "%MoveAllEx(3);");
  ASSERT_TRUE(StartToMark());
  // A count left from an earlier wait must not shorten this one, so the command has to set it back
  // to 0.
  TempMovieState.waitCounter = 5;
  EXPECT_EQ(Step(), StepStop);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateMovieWait);
  EXPECT_EQ(LayerTable[LayerBackground].speed, 0);
  EXPECT_EQ(LayerTable[LayerParts].state, LayerStateShown);
  EXPECT_EQ(TempMovieState.waitLength, 3);
  EXPECT_EQ(TempMovieState.waitCounter, 0);
  EXPECT_EQ(TempMovieState.active, 1);
  EXPECT_EQ(ClickWaitCount, 3);
  EXPECT_EQ(ScriptRunning, 0);
  const LayerRecord& icon = LayerTable[LayerClickIcon];
  EXPECT_EQ(icon.height, 24);
  EXPECT_EQ(icon.alpha, 255);
  EXPECT_EQ(icon.state, LayerStateShown);
  // The click icon keeps its start time in imageId; the cast brings it to the unsigned type of the
  // clock.
  EXPECT_EQ(static_cast<uint32_t>(icon.imageId), platform.clock);
}

// The second argument changes the command counter by 1 minus its value: 1 leaves it, 0 skips one
// command and 5 goes back four. With 0 clicks the script keeps running, and in ModeScriptOnly the
// icon is not shown.
TEST_F(MovieWaitEngineTest, MoveAllBAdjustsTheCounterAndWaitsOrNot) {
  struct Case {
    int32_t mode;
    int32_t clicks;
    int32_t adjust;
    int32_t counterChange;
    uint8_t running;
    int32_t waitCount;
    bool icon;
  };
  const Case cases[] = {
      {ModeText, 0, 1, 0, 1, 0, true},       {ModeText, 2, 0, 1, 0, 2, true},
      {ModeButtonPanelFree, 1, 5, -4, 0, 1, true}, {ModeScriptOnly, 1, 1, 0, 0, 1, false},
  };
  std::string commands;
  for (const Case& c : cases)
    commands += "%MoveAllB(" + std::to_string(c.clicks) + "," + std::to_string(c.adjust) + ");";
  Story("", commands);
  ASSERT_TRUE(StartToMark());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks * 100 + c.adjust);
    // The cases share one engine, so whatever the command before has changed is set back here.
    GameMode = c.mode;
    ScriptRunning = 1;
    LayerTable[LayerClickIcon] = {};
    LayerTable[LayerBackground].imageId = 3;
    TempMovieState.active = 0;
    AutoWaitStart = 0;
    const int32_t counter = CommandCounter;  // the interpreter counts the command as it reads it
    EXPECT_EQ(Step(), StepContinue);
    // Takes the change back out to get the counter as it stood once the command was read. For 1, 5
    // a counter of 20 is read as 21 and ends at 17, and the resume counter must hold 21, the value
    // before the change.
    const int32_t read = CommandCounter - c.counterChange;
    EXPECT_EQ(ClickWaitResumeCounter, read);
    EXPECT_EQ(read, counter + 1);
    EXPECT_EQ(ScriptRunning, c.running);
    EXPECT_EQ(ClickWaitCount, c.waitCount);
    EXPECT_EQ(LayerTable[LayerBackground].imageId, 8);
    EXPECT_EQ(TempMovieState.active, 1);
    EXPECT_EQ(AutoWaitStart, platform.clock);
    EXPECT_EQ(LayerTable[LayerClickIcon].state == LayerStateShown, c.icon);
    if (c.icon) {
      EXPECT_EQ(LayerTable[LayerClickIcon].height, 24);
    }
  }
}

// Hiding the icon resets its state and alpha, while its place stays in the record, so x is still
// 5.
TEST_F(MovieWaitEngineTest, EraseRollTakesTheClickIconAway) {
  Story("", "%EraseRoll();");
  ASSERT_TRUE(StartToMark());
  LayerTable[LayerClickIcon] = {5, 6, 0, 0, 24, 24, 255, 9, LayerStateShown, 0};
  EXPECT_EQ(Step(), StepContinue);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].alpha, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].x, 5);
}

}  // namespace
}  // namespace tsumugi::test
