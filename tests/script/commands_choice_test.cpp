// The choice commands: the mode each one enters from each mode, the choice
// text and its glyph count, the buttons each presentation starts from, the
// mark tables, the gauge of SetSelect++, the shared steps, and the commands
// refused for a count of options or a presentation they have no screen for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands_choice_fixture.h"
#include "kit/archive.h"
#include "kit/definition_archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "platform/platform.h"
#include "screen/timed_visuals.h"
#include "script/commands_choice.h"
#include "script/custom_select.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

// Command strings and history records hold CP932 bytes while these sources are UTF-8, so every
// expected Japanese text goes through this conversion before it is compared.
std::string Cp932(const std::string& utf8) { return kit::ToCp932(utf8); }

// One step of the mode table: the mode the command finds, how many of the four strings are filled,
// and the mode it must leave.
struct TextModeCase {
  int32_t before;
  int options;
  int32_t after;
};

// The mode entered depends on the mode before and on the count of options. From 0 and from 9 to 11
// the result is 9 plus the options beyond two, so 0 with 4 gives 11; from 1, 7, 22 and 33 it is 33
// plus the same number, so 7 with 3 gives 34.
TEST_F(ChoiceCommandTest, TextChoiceModeFollowsTheModeBefore) {
  // From 11 too: a game loaded into a four-way choice sets it up again
  // from that mode.
  const TextModeCase cases[] = {{0, 2, 9},   {0, 3, 10}, {0, 4, 11}, {9, 2, 9},   {10, 4, 11},
                                {11, 4, 11}, {11, 2, 9}, {1, 2, 33}, {1, 4, 35}, {7, 3, 34},
                                {22, 3, 34}, {33, 2, 33}};
  const std::string names[] = {"一", "二", "三", "四"};
  for (const TextModeCase& c : cases) {
    GameMode = c.before;
    ScriptRunning = 1;
    ScriptCommandArgs args{};
    // The strings left at zero are what ends the list: the command gets no count and must find it
    // from the filled strings.
    for (int k = 0; k < c.options; ++k) std::strcpy(args.s[k], Cp932(names[k]).c_str());
    EXPECT_EQ(CommandSetSelect(args), StepStop);
    EXPECT_EQ(GameMode, c.after) << c.before << " with " << c.options;
    EXPECT_EQ(SavedGameMode, c.before);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

// The choice is drawn as one message, so its text layer, history record and glyph sheet are
// checked together. The old voice 5 and the layer's y of 77 are set first to tell what the command
// clears from what it keeps.
TEST_F(ChoiceCommandTest, TextChoiceDrawsOneOptionALineAndKeepsTheTextInWhite) {
  LayerTable[LayerClickIcon].state = LayerStateShown;
  LayerTable[LayerMessageText].y = 77;
  MessageHistory.records[0].voice = 5;
  EXPECT_EQ(CommandSetSelect(Options({}, {"あ", "いい", "ううう"})), StepStop);
  // Lines of 26 cells: the third option's last cell is 2 * 26 + 2.
  const LayerRecord& text = Text();
  // The height field carries the glyph count here, counted as cells up to the last one used: index
  // 2 * 26 + 2 = 54, so 55 cells. Speed gets the same number.
  EXPECT_EQ(text.height, 55);
  EXPECT_EQ(text.speed, 55);
  EXPECT_EQ(text.x, 128);
  EXPECT_EQ(text.y, 77);
  EXPECT_EQ(text.state, LayerStateShown);
  EXPECT_EQ(text.alpha, 255);
  const MessageRecord& record = MessageHistory.records[0];
  // The options are joined by the two characters "/r", not by a control character, in the one text
  // of the record.
  EXPECT_EQ(std::string(record.text), Cp932("あ/rいい/rううう"));
  EXPECT_EQ(record.colour[0], 255);
  EXPECT_EQ(record.colour[2], 255);
  EXPECT_EQ(record.voice, 0) << "the record is cleared first";
  // The glyph sheet holds a square in the first cell of the third line and
  // nothing in the fourth cell of the first.
  const int cell = TextCellSize;
  // Reads the first of the three bytes of a pixel in a sheet 880 pixels wide. The probes aim at
  // the centre of a cell, where the solid test glyph must have ink.
  auto at = [&](int x, int y) { return TextSheetGlyphs[(static_cast<size_t>(y) * 880 + x) * 3]; };
  EXPECT_NE(at(cell / 2, 2 * cell + cell / 2), 0);
  EXPECT_EQ(at(3 * cell + cell / 2, cell / 2), 0);
  // The shared steps.
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(AutoWaitStart, 0u);
  EXPECT_EQ(ChoiceKeyIndex, -1);
  EXPECT_EQ(EnterKeyReleased, 1) << "Enter is not down";
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
}

// The fixture starts with the released flag at 1, so the 0 can come only from the command seeing
// Enter down. Without it, the key press that advanced the last message could also pick an option.
TEST_F(ChoiceCommandTest, AHeldEnterMustGoUpBeforeItPicks) {
  platform.SetKey(VkReturn, true);
  CommandSetSelect(Options({}, {"a", "b"}));
  EXPECT_EQ(EnterKeyReleased, 0);
}

// Unlike SetSelect, this command lets the script go on (StepContinue) and moves the history down
// one record before it writes its own text into record 0.
TEST_F(ChoiceCommandTest, TimedTextChoicePushesTheHistoryAndStartsTheGauge) {
  // Each record gets a speaker that names its old place, which makes the shift visible: old record
  // 0 (100) lands in 1 and old 62 (162) in 63. Old 63 drops out, and 64 keeps its own 164.
  for (int r = 0; r < kHistoryRecords; ++r) MessageHistory.records[r].speaker = 100 + r;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  GameMode = ModeText;
  EXPECT_EQ(CommandSetSelectPlusPlus(Options({0, 0, 0, 4880}, {"はい", "いいえ"})), StepContinue);
  EXPECT_EQ(GameMode, ModeChoice2);
  const MessageRecord* records = MessageHistory.records;
  EXPECT_EQ(records[0].speaker, 0);
  EXPECT_EQ(std::string(records[0].text), Cp932("はい/rいいえ"));
  EXPECT_EQ(records[1].speaker, 100);
  EXPECT_EQ(records[63].speaker, 162);
  EXPECT_EQ(records[64].speaker, 164) << "record 64 is not touched";
  EXPECT_EQ(ChoiceTimer.limit, 4880);
  // The fourth integer is the limit in milliseconds, and the gauge step is a whole number derived
  // from it: 4880 gives 10 for each pixel.
  EXPECT_EQ(ChoiceTimer.msPerPixel, 10);
  EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerCounting);
  EXPECT_EQ(ChoiceTimer.start, platform.clock);
  // Enter must go up in any case; the keys, the auto wait and the click
  // icon are left alone.
  EXPECT_EQ(EnterKeyReleased, 0);
  EXPECT_EQ(ChoiceKeyIndex, 3);
  EXPECT_EQ(AutoWaitStart, 1234u);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
}

// A limit of 300 is less than one millisecond for each pixel, so the whole-number step becomes 0.
// The phase is still counting, so a step of 0 must not be read as a gauge that is off.
TEST_F(ChoiceCommandTest, AShortLimitGivesAGaugeWithoutADivisor) {
  CommandSetSelectPlusPlus(Options({0, 0, 0, 300}, {"a", "b"}));
  EXPECT_EQ(ChoiceTimer.msPerPixel, 0);
  EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerCounting);
}

// The fields that differ between presentations. Height and srcY are 48 for every button here and
// are checked directly in the test.
struct Button {
  int32_t x, y, w, srcX, kind;
};
// One command call and the state it must leave. While a presentation runs the mode is ModeTelop
// and the script waits on the selection layer; without one the choice mode is entered at once and
// no layer is waited on.
struct ButtonCase {
  const char* name;
  bool timed;
  int32_t presentation;
  int options;
  // All four buttons are listed even when fewer options are given, because the command fills the
  // unused ones too.
  Button buttons[4];
  int32_t selectionState, selectionSpeed, mode, waitLayer;
};

class ButtonGeometryTest : public ChoiceCommandTest,
                           public ::testing::WithParamInterface<ButtonCase> {};

// Checks the state right after the command, before any frame has moved a button. The presentation
// kind travels in the selection layer's alpha and the options beyond two in its imageId, so
// neither field has its usual meaning on this layer.
TEST_P(ButtonGeometryTest, SetsTheButtonsItsPresentationStartsFrom) {
  const ButtonCase& c = GetParam();
  GameMode = ModeText;
  // A leftover in a slot that is no option button. It shows whether the command cleared the whole
  // menu table or kept it, which is where the timed and the untimed choice differ.
  MenuObject[10].kind = 7;
  // The message to show again during the choice comes from record 1, not from record 0, so the
  // voice is planted there and looked for in ChoiceMessageCopy.
  MessageHistory.records[1].voice = 42;
  SkipMode = 1;
  const std::string names[] = {"一", "二", "三", "四"};
  // The second integer is the time limit of the timed command. The untimed one gets it too, and
  // its expected buttons don't depend on it.
  ScriptCommandArgs args = Options({c.presentation, 15}, {});
  for (int k = 0; k < c.options; ++k) std::strcpy(args.s[k], Cp932(names[k]).c_str());
  EXPECT_EQ((c.timed ? CommandSetSelectTM : CommandSetSelectEx)(args), StepStop);
  for (int i = 0; i < 4; ++i) {
    const MenuObjectRecord& b = MenuObject[i];
    const Button& e = c.buttons[i];
    EXPECT_EQ(b.x, e.x) << i;
    EXPECT_EQ(b.y, e.y) << i;
    EXPECT_EQ(b.w, e.w) << i;
    EXPECT_EQ(b.srcX, e.srcX) << i;
    EXPECT_EQ(b.kind, e.kind) << i;
    EXPECT_EQ(b.h, 48) << i;
    EXPECT_EQ(b.srcY, 48) << i;
  }
  EXPECT_EQ(Selection().state, c.selectionState);
  EXPECT_EQ(Selection().speed, c.selectionSpeed);
  EXPECT_EQ(Selection().alpha, c.presentation);
  EXPECT_EQ(Selection().imageId, c.options - 2);
  EXPECT_EQ(Selection().y, 0);
  EXPECT_EQ(GameMode, c.mode);
  EXPECT_EQ(SavedGameMode, ModeText);
  EXPECT_EQ(WaitLayer, c.waitLayer);
  EXPECT_EQ(SkipMode, 0);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(ChoiceMessageCopy.voice, 42);
  EXPECT_EQ(HistoryPosition, 1);
  // The timed choice keeps the rest of the table.
  EXPECT_EQ(MenuObject[10].kind, c.timed ? 7 : 0);
}

constexpr int32_t kPresenting = LayerStateChoicePresentation;

// Rows are 78 apart around a middle of 246: three options stand at 168, 246 and 324, four at 128,
// 206, 284 and 362, and two at 206 and 284. The spread starts every button at 246 and the drop at
// 0. The unroll starts button i at a width of -120 * i, so the third must grow by 240 before it
// shows. The wipe starts even buttons at the left edge and odd ones at 800. Selection speed is the
// count of options, or 0 for the unroll and the wipe.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonGeometryTest,
    ::testing::Values(
        ButtonCase{"NoPresentationThreeRows", false, 0, 3,
                   {{76, 168, 664, 76, 1}, {76, 246, 664, 76, 1}, {76, 324, 664, 76, 1}, {76, 0, 664, 76, 1}},
                   LayerStateShown, 3, ModeChoice3, 0},
        ButtonCase{"SpreadFromTheMiddle", false, 1, 2,
                   {{76, 246, 664, 76, 1}, {76, 246, 664, 76, 1}, {76, 246, 664, 76, 1}, {76, 246, 664, 76, 1}},
                   kPresenting, 2, ModeTelop, LayerSelection},
        ButtonCase{"UnrollDelaysEachButton", false, 2, 4,
                   {{0, 128, 0, 76, 0}, {0, 206, -120, 76, 0}, {0, 284, -240, 76, 0}, {0, 362, -360, 76, 0}},
                   kPresenting, 0, ModeTelop, LayerSelection},
        ButtonCase{"DropFromTheTop", false, 3, 3,
                   {{76, 0, 664, 76, 1}, {76, 0, 664, 76, 1}, {76, 0, 664, 76, 1}, {76, 0, 664, 76, 1}},
                   kPresenting, 3, ModeTelop, LayerSelection},
        ButtonCase{"WipeFromBothSides", false, 4, 4,
                   {{0, 128, 0, 720, 1}, {800, 206, 0, 80, 1}, {0, 284, 0, 720, 1}, {800, 362, 0, 80, 1}},
                   kPresenting, 0, ModeTelop, LayerSelection},
        ButtonCase{"TimedWithoutPresentation", true, 0, 2,
                   {{80, 206, 656, 80, 1}, {80, 284, 656, 80, 1}, {80, 0, 656, 80, 1}, {80, 0, 656, 80, 1}},
                   LayerStateShown, 2, ModeChoice2, 0},
        ButtonCase{"TimedSpread", true, 1, 3,
                   {{80, 246, 656, 80, 1}, {80, 246, 656, 80, 1}, {80, 246, 656, 80, 1}, {80, 246, 656, 80, 1}},
                   kPresenting, 3, ModeTelop, LayerSelection},
        ButtonCase{"TimedUnroll", true, 2, 2,
                   {{0, 206, 0, 76, 0}, {0, 284, -120, 76, 0}, {0, 0, -240, 76, 0}, {0, 0, -360, 76, 0}},
                   kPresenting, 0, ModeTelop, LayerSelection}),
    [](const auto& info) { return std::string(info.param.name); });

// Button text is drawn into TransitionMask, which serves as the choice sheet, and not into the
// message glyph sheet. The count runs to the last cell of the second line: 26 + 2 is index 28, so
// 29.
TEST_F(ChoiceCommandTest, ButtonTextGoesIntoTheChoiceSheetAndItsCountIntoTheSelection) {
  CommandSetSelectEx(Options({1}, {"あい", "うえお"}));
  EXPECT_EQ(Selection().height, 29);
  auto at = [&](int x, int y) { return TransitionMask[(static_cast<size_t>(y) * 880 + x) * 3]; };
  const int cell = TextCellSize;
  EXPECT_NE(at(2 * cell + cell / 2, cell + cell / 2), 0) << "third cell of the second line";
  EXPECT_EQ(at(2 * cell + cell / 2, cell / 2), 0) << "the first line has two";
  EXPECT_EQ(std::string(MessageHistory.records[0].text), "") << "the record is not touched";
}

// The bar and its timeout flash are set up together and both carry the limit of 12. The flash
// starts with height and kind 0, and its source row 372 lies just below the bar's, at 340 + 32.
TEST_F(ChoiceCommandTest, TimedChoiceSetsItsCountdown) {
  // A tick left over from an earlier countdown. The command must replace it with 30, the value it
  // also puts into aux1.
  SetLastCountdownTick(3);
  CommandSetSelectTM(Options({1, 12}, {"a", "b"}));
  const MenuObjectRecord& bar = MenuObject[kCountdownObject];
  EXPECT_EQ(bar.x, 0);
  EXPECT_EQ(bar.y, 400);
  EXPECT_EQ(bar.w, 800);
  EXPECT_EQ(bar.h, 32);
  EXPECT_EQ(bar.srcX, 0);
  EXPECT_EQ(bar.srcY, 340);
  EXPECT_EQ(bar.kind, CountdownCounting);
  EXPECT_EQ(bar.value, 0);
  EXPECT_EQ(bar.aux0, 0);
  EXPECT_EQ(bar.aux1, 30);
  EXPECT_EQ(bar.extra, 12);
  const MenuObjectRecord& flash = MenuObject[kCountdownTimeoutObject];
  EXPECT_EQ(flash.srcY, 372);
  EXPECT_EQ(flash.h, 0);
  EXPECT_EQ(flash.kind, 0);
  EXPECT_EQ(flash.y, 400);
  EXPECT_EQ(flash.w, 800);
  EXPECT_EQ(flash.extra, 12);
  EXPECT_EQ(LastCountdownTick, 30);
}

struct MarkCase {
  int32_t table;
  int32_t index;
  bool set;  // the marked entry is set before the command
  int32_t srcY;
};

// Table 0 looks in the game flags and tables 1 to 3 in rows 0 to 2 of OmakeTable; a set entry
// moves the button's source row from 48 to 96. Other table numbers mark nothing, and neither do
// flag index 100 or index -1, while 1023 is still a valid entry of a row.
TEST_F(ChoiceCommandTest, MarkTablesChooseTheSecondLookOfAButton) {
  const MarkCase cases[] = {{1, 5, true, 96},  {1, 5, false, 48}, {0, 7, true, 96},
                            {3, 1023, true, 96}, {4, 5, true, 48},  {-1, 5, true, 48},
                            {0, 100, true, 48}, {2, -1, true, 48}};
  for (const MarkCase& c : cases) {
    std::memset(GameFlags, 0, sizeof GameFlags);
    std::memset(OmakeTable, 0, sizeof OmakeTable);
    if (c.set && c.table == 0) SetGameFlagAt(c.index, 1);
    if (c.set && c.table >= 1 && c.table <= 3) SetOmakeAt(c.table - 1, c.index, 1);
    // Every table the case does not name is fully set: a wrong table shows.
    if (c.table != 0) std::memset(GameFlags, c.table >= 1 && c.table <= 3 ? 1 : 0, sizeof GameFlags);
    // The integers are the presentation, one table for all buttons, and then an index for each of
    // the four buttons.
    CommandSetSelectExPlus(Options({0, c.table, c.index, 0, 0, 0}, {"a", "b"}));
    EXPECT_EQ(MenuObject[0].srcY, c.srcY) << c.table << "/" << c.index;
    // Button 1 uses the same table as button 0. For tables 1 to 3 the game flags are all set, so a
    // lookup that went to them by mistake would give 96 here.
    EXPECT_EQ(MenuObject[1].srcY, 48) << "button 1 marks entry 0, which is clear";
    // The single button takes no presentation: its table and index are the first two integers.
    CommandSetSelectSingle(Options({c.table, c.index}, {"a"}));
    EXPECT_EQ(MenuObject[0].srcY, c.srcY) << "single " << c.table << "/" << c.index;
  }
}

// No mark table is consulted. All four buttons get the second look, the unused fourth one
// included.
TEST_F(ChoiceCommandTest, TheSecondLookCommandMarksEveryButton) {
  CommandSetSelectExM(Options({0}, {"a", "b", "c"}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(MenuObject[i].srcY, 96) << i;
  EXPECT_EQ(GameMode, ModeChoice3);
}

// One button has no choice of presentation. It starts with no width on the middle row at 246, and
// the selection's alpha gets 32, a kind that SetSelectEx refuses when a script passes it.
TEST_F(ChoiceCommandTest, SingleButtonStartsItsPresentation) {
  GameMode = ModeTextFree;
  MenuObject[3].kind = 1;
  MessageHistory.records[1].voice = 9;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  EXPECT_EQ(CommandSetSelectSingle(Options({7, 0}, {"つづく"})), StepStop);
  const MenuObjectRecord& b = MenuObject[0];
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 246);
  EXPECT_EQ(b.w, 0);
  EXPECT_EQ(b.h, 48);
  EXPECT_EQ(b.srcX, 76);
  EXPECT_EQ(b.srcY, 48) << "mark table 7 marks nothing";
  EXPECT_EQ(b.kind, 1);
  EXPECT_EQ(MenuObject[3].kind, 0);
  EXPECT_EQ(Selection().state, LayerStateChoicePresentation);
  EXPECT_EQ(Selection().alpha, 32);
  EXPECT_EQ(Selection().imageId, 0);
  EXPECT_EQ(Selection().height, 3);
  EXPECT_EQ(GameMode, ModeTelop);
  EXPECT_EQ(SavedGameMode, ModeTextFree);
  EXPECT_EQ(WaitLayer, LayerSelection);
  EXPECT_EQ(ChoiceMessageCopy.voice, 9);
  EXPECT_EQ(HistoryPosition, 1);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
}

// The commands that have no screen for their options leave everything as
// it was and the script goes on.
TEST_F(ChoiceCommandTest, ACountOfOptionsOutsideTwoToFourIsRefused) {
  using Command = StepResult (*)(const ScriptCommandArgs&);
  const Command commands[] = {CommandSetSelect,      CommandSetSelectPlusPlus,
                              CommandSetSelectEx,    CommandSetSelectExM,
                              CommandSetSelectExPlus, CommandSetSelectTM,
                              CommandSetSelectCst};
  // All integers stay zero, which is a valid presentation, so only the count of options can cause
  // the refusal.
  const ScriptCommandArgs one = Options({}, {"a"});
  const ScriptCommandArgs five = Options({}, {"a", "b", "c", "d", "e"});
  // ChoiceKeyIndex and the gauge phase are not set again between rounds, so a change made by any
  // one command shows in every later check too.
  for (const Command command : commands) {
    // The custom choice reads four options only: a fifth is not one.
    for (const ScriptCommandArgs* args : {&one, &five}) {
      if (command == CommandSetSelectCst && args == &five) continue;
      GameMode = ModeText;
      ScriptRunning = 1;
      ClickWaitCount = 2;
      command(*args);
      EXPECT_EQ(GameMode, ModeText);
      EXPECT_EQ(ScriptRunning, 1);
      EXPECT_EQ(ClickWaitCount, 2);
      EXPECT_EQ(Selection().state, 0);
      EXPECT_EQ(ChoiceTimer.phase, 0);
      EXPECT_EQ(ChoiceKeyIndex, 3);
    }
  }
}

// The untimed cases above use kinds 0 to 4; these lie outside that range. The 5 planted in
// MenuObject[0].kind proves that the refusal comes before the menu table is touched, since an
// accepted SetSelectEx would clear it.
TEST_F(ChoiceCommandTest, APresentationWithoutAnEndIsRefused) {
  MenuObject[0].kind = 5;
  for (int32_t kind : {5, -1, 32}) {
    GameMode = ModeText;
    ScriptRunning = 1;
    CommandSetSelectEx(Options({kind}, {"a", "b"}));
    CommandSetSelectTM(Options({kind, 10}, {"a", "b"}));
    EXPECT_EQ(GameMode, ModeText) << kind;
    EXPECT_EQ(ScriptRunning, 1) << kind;
    EXPECT_EQ(WaitLayer, 0) << kind;
    EXPECT_EQ(MenuObject[0].kind, 5) << kind;
  }
}

class CustomChoiceCommandTest : public ChoiceCommandTest {
 protected:
  // Writes the two archives the custom choice loads from. The blank pictures only hold places 0
  // and 1 so that the sheet gets index 2, and an ASSERT that fails here keeps the test body from
  // running.
  void SetUp() override {
    // Sprite 2 is the sheet of the custom choice.
    kit::Picture sheet(800, 600, kit::Bgr{1, 2, 3});
    const kit::Bytes blank = kit::EncodeRle32(kit::Picture(800, 600));
    std::vector<kit::Bytes> items = {blank, blank, kit::EncodeRle32(sheet)};
    ASSERT_TRUE(kit::WriteFile(folder.File("data01.pkd"),
                               kit::BuildArchive(items, kit::OffsetBase::FileStart)));
    // Definition entry 3 holds no window.
    ASSERT_TRUE(kit::WriteFile(folder.File("data06.pkd"),
                               kit::BuildDefinitionArchive({"$", "$", "$", "$"})));
  }
};

// The integers are definition entry 3, sheet sprite 2, an unused-looking 0 that this test leaves
// alone, mark table 1, and the four option indices beginning with 9.
TEST_F(CustomChoiceCommandTest, EntersTheCustomScreenWithItsTexts) {
  GameMode = ModeTextFree;
  SkipMode = 1;
  MessageHistory.records[1].voice = 4;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  SetOmakeAt(0, 9, 1);
  // A window defined before is cleared by the load; the read state then
  // finds no window to change.
  CustomSelectState.normalWindows[1].enabled = 1;
  // Texts are numbered from 1, so slot 4 belongs to the fourth option. Only two are given here,
  // and the old text must go.
  CustomSelectState.texts[4][0] = 'x';
  EXPECT_EQ(CommandSetSelectCst(Options({3, 2, 0, 1, 9, 0, 0, 0}, {"上", "下"})), StepStop);
  EXPECT_EQ(QuitFlag.load(), 0) << "the sheet was found";
  EXPECT_EQ(GameMode, ModeCustomSelect);
  EXPECT_EQ(SavedGameMode, ModeTextFree);
  EXPECT_EQ(CustomSelectState.normalWindows[1].enabled, 0);
  EXPECT_EQ(std::string(CustomSelectState.texts[1]), Cp932("上"));
  EXPECT_EQ(std::string(CustomSelectState.texts[2]), Cp932("下"));
  EXPECT_EQ(CustomSelectState.texts[4][0], '\0');
  EXPECT_EQ(Selection().height, 27);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(ChoiceKeyIndex, -1);
  EXPECT_EQ(ChoiceMessageCopy.voice, 4);
  EXPECT_EQ(HistoryPosition, 1);
  // Left as they were: the skip, the click icon.
  EXPECT_EQ(SkipMode, 1);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
  // The sheet picture's first row is at the sheet's top.
  ASSERT_EQ(CustomSelectSheet.size(), 800u * 600 * 3);
  // Rows are stored from the bottom up without padding, so the picture's first row is row 599 of
  // the buffer. Each pixel is blue, green, red, which puts the 1 first and the 3 two bytes later.
  const size_t top = static_cast<size_t>(599) * 800 * 3;
  EXPECT_EQ(CustomSelectSheet[top], 1);
  EXPECT_EQ(CustomSelectSheet[top + 2], 3);
}

struct ReadStateCase {
  int32_t table;
  int32_t index;
  bool marked;
};

// A marked option has its normal window replaced by its read window. The two differ by one in each
// coordinate, so x of 11 or 10 tells which one is in place.
TEST(CustomSelectReadStateTest, AMarkedOptionTakesItsReadWindow) {
  const ReadStateCase cases[] = {{0, 3, true}, {1, 3, true}, {3, 3, true}, {0, 4, false},
                                 {4, 3, false}, {10, 3, false}};
  for (const ReadStateCase& c : cases) {
    std::memset(GameFlags, 0, sizeof GameFlags);
    std::memset(OmakeTable, 0, sizeof OmakeTable);
    SetGameFlagAt(3, 1);
    // Index 3 is set in every row, so tables 4 and 10 are refused for their number and not because
    // the entry happens to be clear.
    for (int row = 0; row < kOmakeRows; ++row) SetOmakeAt(row, 3, 1);
    CustomSelectState = {};
    CustomSelectState.normalWindows[2] = {10, 20, 30, 40, 50, 60, 0, 0, 1, 0, 0, 0};
    CustomSelectState.readWindows[2] = {11, 21, 31, 41, 51, 61, 0, 0, 1, 0, 0, 0};
    ApplyCustomSelectReadState(c.table, c.index, 2);
    const LayoutRecord& w = CustomSelectState.normalWindows[2];
    EXPECT_EQ(w.x, c.marked ? 11 : 10) << c.table << "/" << c.index;
    EXPECT_EQ(w.srcY, c.marked ? 61 : 60);
    EXPECT_EQ(w.enabled, 1);
  }
  // Without a normal window nothing changes; an option outside is ignored.
  CustomSelectState = {};
  CustomSelectState.readWindows[1].x = 5;
  // Flag 3 is still set from the last round, so the option is marked; it is the missing normal
  // window that stops the copy.
  ApplyCustomSelectReadState(0, 3, 1);
  EXPECT_EQ(CustomSelectState.normalWindows[1].x, 0);
  // An option number out of range is ignored but still reported as success, for the read state and
  // for the text alike.
  EXPECT_TRUE(ApplyCustomSelectReadState(0, 3, 5));
  EXPECT_TRUE(SetCustomSelectText("abc", -1));
}

}  // namespace
}  // namespace tsumugi::test
