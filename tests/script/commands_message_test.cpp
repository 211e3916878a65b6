// SetMessage, AddMessage, EraseMessage and SetFontPosition on the text layer,
// the sheets and the current record, and the reveal text they prepare.
#include <gtest/gtest.h>

#include "commands_message_fixture.h"
#include "script/commands_message.h"
#include "script/message_record.h"
#include "state/messages.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

const std::string kA = "あ";  // one cell each

using SetMessageTest = MessageCommandTest;

// The record is filled with leftovers first. SetNameWindow writes the speaker into record 0 before
// the message comes, so SetMessage must keep that field and the sound fields while it replaces the
// text and zeroes the advances.
TEST_F(SetMessageTest, FillsTheColourSheetKeepsTheSoundFieldsAndCopiesTheText) {
  MessageRecord& record = MessageHistory.records[0];
  record.speaker = 3;
  record.voice = 17;
  record.voiceCharacter = 2;
  record.voicePan = 1;
  record.soundEffect = 9;
  record.soundEffectSlot = 4;
  record.charAdvance[0] = 55;
  std::strcpy(record.text, "old");
  // The colour arrives as R, G, B and is stored as B, G, R in both the record and the sheet.
  const ScriptCommandArgs args = Args({10, 20, 30}, "こんにちは");
  EXPECT_EQ(CommandSetMessage(args), StepContinue);
  EXPECT_EQ(record.speaker, 3);
  EXPECT_EQ(record.voice, 17);
  EXPECT_EQ(record.voiceCharacter, 2);
  EXPECT_EQ(record.voicePan, 1);
  EXPECT_EQ(record.soundEffect, 9);
  EXPECT_EQ(record.soundEffectSlot, 4);
  EXPECT_EQ(record.charAdvance[0], 0);
  EXPECT_EQ(std::string(record.text), kit::ToCp932("こんにちは"));
  EXPECT_EQ(record.colour[0], 30);  // B, G, R
  EXPECT_EQ(record.colour[1], 20);
  EXPECT_EQ(record.colour[2], 10);
  // Three samples stand for the whole fill: the first pixel, the one at column 440 of row 80 on
  // the 880 wide sheet, and the last pixel of the cleared range.
  for (size_t at : {size_t{0}, size_t{3 * 880 * 80 + 3 * 440}, size_t{kTextSheetClearBytes - 3}}) {
    EXPECT_EQ(TextSheetColor[at], 30);
    EXPECT_EQ(TextSheetColor[at + 1], 20);
    EXPECT_EQ(TextSheetColor[at + 2], 10);
  }
  // On the text layer height is the number of characters, not a size in pixels.
  EXPECT_EQ(Text().height, 5);
  EXPECT_EQ(Text().alpha, 255);
  EXPECT_EQ(WaitLayer, LayerMessageText);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(std::string(RevealText), kit::ToCp932("こんにちは"));
  // The glyphs of the fake font are drawn into the first cells.
  EXPECT_EQ(TextSheetGlyphs[3 * (880 * 10 + 10)], 255);
}

// The space becomes "/s" in the record and still counts as one character, hence 3. The arguments
// are compared whole with a copy taken before the call, so a rewrite in place would be noticed.
TEST_F(SetMessageTest, TheFullWidthSpaceRewriteStaysOutOfTheScriptText) {
  const ScriptCommandArgs args = Args({255, 255, 255}, "あ　い");
  const ScriptCommandArgs before = args;
  ASSERT_EQ(CommandSetMessage(args), StepContinue);
  EXPECT_EQ(std::memcmp(&args, &before, sizeof args), 0);
  EXPECT_EQ(Text().height, 3);
  EXPECT_EQ(std::string(MessageHistory.records[0].text), kit::ToCp932("あ") + "/s" + kit::ToCp932("い"));
}

// One character more than the limit goes in, and the count stops at 78.
TEST_F(SetMessageTest, ShowsAtMostSeventyEightCharacters) {
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0}, Repeat(kA, 79))), StepContinue);
  EXPECT_EQ(Text().height, kMaxMessageCharacters);
}

// "/w" holds no character to show, so the command reports it, leaves the layer hidden and lets the
// script run on. The lock has to be free both while the box is open and after the return.
TEST_F(SetMessageTest, ATextWithoutCharactersShowsTheBoxWithTheLockReleased) {
  LockWatchingPlatform boxPlatform;
  SetPlatform(&boxPlatform);
  LayerTable[LayerMessageText].state = 0;
  EXPECT_EQ(CommandSetMessage(Args({0, 0, 0}, "/w")), StepContinue);
  SetPlatform(&platform);
  ASSERT_EQ(boxPlatform.boxes.size(), 1u);
  EXPECT_EQ(boxPlatform.boxes[0].caption, kit::ToCp932("文字数エラー"));
  EXPECT_EQ(boxPlatform.boxes[0].text, kit::ToCp932("SetMessage命令の文字列がありません。"));
  EXPECT_TRUE(boxPlatform.lockFreeDuringBox);
  EXPECT_TRUE(LockIsFreeForOthers());
  EXPECT_EQ(Text().state, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

// The reveal chosen by the settings and the situation.
struct RevealCase {
  const char* what;
  uint8_t skip;
  bool ctrl;
  // With 0, text already read in the story archive appears at once; with 1 it is revealed like new
  // text.
  int32_t fontFlag;
  // The speed setting: 0 shows everything at once, 1, 2 and 3 give steps 3, 6 and 12, and 7 is
  // treated like 3.
  int32_t fontRank;
  int32_t mode;
  bool read;
  // Read text counts as read for the reveal only with the story archive selected; the same text
  // outside it is still revealed step by step.
  bool story;
  // Inside a call the text appears at once when fontFlag is 0, even if it is unread.
  bool inCall;
  // expected
  int32_t state;
  // Expected in srcX. A step of 6 means 60 ms per character.
  int32_t step;
  // When true, speed (the characters shown) equals the full count of 10 and width (the start time)
  // is 0. Otherwise speed is 0 and width is the clock.
  bool allShown;
  // Layer 6 is the message text. Under skip or Ctrl there is nothing to wait for, so it is 0,
  // though the script is stopped all the same.
  int32_t waitLayer;
};

class SetMessageRevealTest : public MessageCommandTest,
                             public ::testing::WithParamInterface<RevealCase> {};

TEST_P(SetMessageRevealTest, PicksTheRevealOfTheSituation) {
  const RevealCase& c = GetParam();
  SkipMode = c.skip;
  platform.SetKey(VkControl, c.ctrl);
  UserSettings.FontFlag = c.fontFlag;
  UserSettings.FontRank = c.fontRank;
  GameMode = c.mode;
  CurrentScriptNumber = 4;
  MessageIndex = 9;
  // The read mark is set for the same script 4 and message 9 that are made current above, since
  // the command looks it up there.
  SetReadTextAt(4, 9, c.read ? 1 : 0);
  StoryArchiveSelected = c.story ? 1 : 0;
  CallFrame.InCall = c.inCall ? 1 : 0;
  platform.clock = 2000000;
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0}, Repeat(kA, 10))), StepContinue) << c.what;
  EXPECT_EQ(Text().state, c.state) << c.what;
  EXPECT_EQ(Text().srcX, c.step) << c.what;
  EXPECT_EQ(Text().speed, c.allShown ? 10 : 0) << c.what;
  EXPECT_EQ(Text().width, c.allShown ? 0 : 2000000) << c.what;
  EXPECT_EQ(WaitLayer, c.waitLayer) << c.what;
  EXPECT_EQ(ScriptRunning, 0) << c.what;
}

constexpr int32_t kReveal = LayerStateTextReveal;
// The skip and Ctrl rows use settings that would otherwise reveal at step 6, which shows that both
// override the settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetMessageRevealTest,
    ::testing::Values(
        RevealCase{"skip", 1, false, 1, 2, 0, false, true, false, LayerStateShown, 1, true, 0},
        RevealCase{"ctrl", 0, true, 1, 2, 0, false, true, false, LayerStateShown, 1, true, 0},
        RevealCase{"read text at once in mode 1", 0, false, 0, 2, 1, false, true, false, kReveal, 1, true, 6},
        RevealCase{"read story text", 0, false, 0, 2, 0, true, true, false, kReveal, 1, true, 6},
        RevealCase{"read system text", 0, false, 0, 2, 0, true, false, false, kReveal, 6, false, 6},
        RevealCase{"read, but read text revealed", 0, false, 1, 2, 0, true, true, false, kReveal, 6, false, 6},
        RevealCase{"rank 0", 0, false, 1, 0, 0, false, true, false, kReveal, 1, true, 6},
        RevealCase{"rank 1", 0, false, 1, 1, 0, false, true, false, kReveal, 3, false, 6},
        RevealCase{"rank 2", 0, false, 1, 2, 0, false, true, false, kReveal, 6, false, 6},
        RevealCase{"rank 3", 0, false, 1, 3, 0, false, true, false, kReveal, 12, false, 6},
        RevealCase{"rank 7", 0, false, 1, 7, 0, false, true, false, kReveal, 12, false, 6},
        RevealCase{"call with read text at once", 0, false, 0, 2, 0, false, true, true, kReveal, 1, true, 6},
        RevealCase{"call with read text revealed", 0, false, 1, 2, 0, false, true, true, kReveal, 6, false, 6}));

// The fifth argument is the count shown from the start. The start time is moved back by 5 x 60 =
// 300 ms, as if those characters had been revealed already, so the sixth follows at the normal
// pace.
TEST_F(SetMessageTest, AStartCountShowsThatManyAndRevealsTheRestAtTheStep) {
  UserSettings.FontRank = 2;
  platform.clock = 2000000;
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0, 0, 5}, Repeat(kA, 20))), StepContinue);
  EXPECT_EQ(Text().speed, 5);
  EXPECT_EQ(Text().srcY, 5);
  EXPECT_EQ(Text().srcX, 6);  // 60 ms per character
  EXPECT_EQ(Text().width, 2000000 - 300);
}

// 500 is cut to the 4 characters present, with the start moved back 240 ms, and -3 becomes 0 with
// no shift.
TEST_F(SetMessageTest, AStartCountOutsideTheTextIsHeldToIt) {
  platform.clock = 2000000;
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0, 0, 500}, Repeat(kA, 4))), StepContinue);
  EXPECT_EQ(Text().speed, 4);
  EXPECT_EQ(Text().width, 2000000 - 4 * 60);
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0, 0, -3}, Repeat(kA, 4))), StepContinue);
  EXPECT_EQ(Text().speed, 0);
  EXPECT_EQ(Text().width, 2000000);
}

// The fourth argument is written to the record each time, so a flag of 1 does not carry over into
// the next message.
TEST_F(SetMessageTest, TheLayoutFlagClearsTheAdvanceTables) {
  MessageRecord& record = MessageHistory.records[0];
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0, 1}, kA)), StepContinue);
  EXPECT_EQ(record.layoutFlag, 1);
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0, 0}, kA)), StepContinue);
  EXPECT_EQ(record.layoutFlag, 0);
}

// An expected -1 means that the command left the coordinate as the test had set it.
struct IconCase {
  const char* what;
  bool layoutRecord;
  bool fontPositionSet;
  int32_t iconX, iconY, textX;
};

class SetMessageIconTest : public MessageCommandTest,
                           public ::testing::WithParamInterface<IconCase> {};

// The two sources hold different places, 300, 400 and 70, 80, so the result tells which one was
// taken. An enabled layout record wins over FontPosition.
TEST_P(SetMessageIconTest, PlacesTheClickIcon) {
  const IconCase& c = GetParam();
  LayerTable[LayerClickIcon].x = -1;
  LayerTable[LayerClickIcon].y = -1;
  LayerTable[LayerMessageText].x = -1;
  WindowLayoutTable[LayoutFontPosition] = {};
  WindowLayoutTable[LayoutFontPosition].x = 300;
  WindowLayoutTable[LayoutFontPosition].y = 400;
  WindowLayoutTable[LayoutFontPosition].enabled = c.layoutRecord ? 1 : 0;
  FontPosition = {static_cast<uint8_t>(c.fontPositionSet ? 1 : 0), 70, 80};
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0}, kA)), StepContinue);
  EXPECT_EQ(LayerTable[LayerClickIcon].x, c.iconX) << c.what;
  EXPECT_EQ(LayerTable[LayerClickIcon].y, c.iconY) << c.what;
  EXPECT_EQ(Text().x, c.textX) << c.what;
}

// With neither source the icon stays where it was and the text goes to its default x of 55. With
// either one the text's x is not touched.
INSTANTIATE_TEST_SUITE_P(Cases, SetMessageIconTest,
                         ::testing::Values(IconCase{"layout record", true, true, 300, 400, -1},
                                           IconCase{"font position", false, true, 70, 80, -1},
                                           IconCase{"neither", false, false, -1, -1, 55}));

using AddMessageTest = MessageCommandTest;

// No current message is set, so record 1 is moved to record 0 and extended there, and the records
// behind it move up by one. The archived speaker comes back with its text.
TEST_F(AddMessageTest, BringsBackTheArchivedMessageAndStepsTheIndexBack) {
  MessageRecord* records = MessageHistory.records;
  std::strcpy(records[1].text, kit::ToCp932("前の").c_str());
  records[1].speaker = 2;
  std::strcpy(records[2].text, "older");
  std::strcpy(records[63].text, "63");
  std::strcpy(records[64].text, "64");
  MessageIndex = 5;
  ASSERT_EQ(CommandAddMessage(Args({}, "続き")), StepStop);
  EXPECT_EQ(MessageIndex, 4);
  EXPECT_EQ(std::string(records[0].text), kit::ToCp932("前の続き"));
  EXPECT_EQ(records[0].speaker, 2);
  EXPECT_EQ(std::string(records[1].text), "older");
  EXPECT_EQ(std::string(records[62].text), "63");
  // The move ends here: the old record 63 is copied to 62 and also stays in place, and record 64
  // takes no part.
  EXPECT_EQ(std::string(records[63].text), "63");
  EXPECT_EQ(std::string(records[64].text), "64");
  EXPECT_EQ(Text().height, 4);
  EXPECT_EQ(WaitLayer, LayerMessageText);
  EXPECT_EQ(ScriptRunning, 0);
}

// The archived message is brought back here too, but the index is already at its lowest value.
TEST_F(AddMessageTest, NeverStepsTheIndexBelowZero) {
  std::strcpy(MessageHistory.records[1].text, kit::ToCp932(kA).c_str());
  MessageIndex = 0;
  ASSERT_EQ(CommandAddMessage(Args({}, kA)), StepStop);
  EXPECT_EQ(MessageIndex, 0);
}

// Record 0 already has text, so nothing is taken from the archive and the index stays at 2.
TEST_F(AddMessageTest, ExtendsTheCurrentMessageAndKeepsItsRevealGoing) {
  platform.clock = 2000000;
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0}, Repeat(kA, 3))), StepContinue);
  // Marks the first three characters as revealed. After the addition the count is 5 with 3 shown
  // and the start time unchanged, so the reveal carries on with the two new ones.
  LayerTable[LayerMessageText].speed = 3;
  MessageIndex = 2;
  ASSERT_EQ(CommandAddMessage(Args({}, Repeat("い", 2))), StepStop);
  EXPECT_EQ(MessageIndex, 2);
  EXPECT_EQ(std::string(MessageHistory.records[0].text),
            kit::ToCp932(Repeat(kA, 3) + Repeat("い", 2)));
  EXPECT_EQ(Text().height, 5);
  EXPECT_EQ(Text().speed, 3);
  EXPECT_EQ(Text().width, 2000000);
  EXPECT_EQ(Text().srcX, 6);
  EXPECT_EQ(Text().state, LayerStateTextReveal);
}

// Skipping leaves the same values as in SetMessage: the full count shown, step 1 and start time 0.
TEST_F(AddMessageTest, ShowsAllWhileSkipping) {
  ASSERT_EQ(CommandSetMessage(Args({0, 0, 0}, Repeat(kA, 3))), StepContinue);
  SkipMode = 1;
  ASSERT_EQ(CommandAddMessage(Args({}, kA)), StepStop);
  EXPECT_EQ(Text().speed, 4);
  EXPECT_EQ(Text().srcX, 1);
  EXPECT_EQ(Text().width, 0);
}

// 75 and 40 characters of two bytes make 150 + 80 = 230 bytes, which are cut to 199.
TEST_F(AddMessageTest, CutsTheJoinedTextTo199Bytes) {
  std::strcpy(MessageHistory.records[0].text, kit::ToCp932(Repeat(kA, 75)).c_str());
  ASSERT_EQ(CommandAddMessage(Args({}, Repeat("い", 40))), StepStop);
  EXPECT_EQ(std::strlen(MessageHistory.records[0].text), 199u);
}

using EraseMessageTest = MessageCommandTest;

TEST_F(EraseMessageTest, SpeedZeroHidesTheTextAtOnce) {
  // The fields run x, y, srcX, srcY, width, height, alpha, imageId, state, speed: a text of 5
  // characters, all shown.
  LayerTable[LayerMessageText] = {55, 10, 1, 0, 0, 5, 255, 0, LayerStateShown, 5};
  EXPECT_EQ(CommandEraseMessage(Args({0})), StepContinue);
  EXPECT_EQ(Text().state, 0);
  EXPECT_EQ(Text().alpha, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

// The text layer keeps the fade speed in imageId, because its speed field counts the shown
// characters; the name window keeps it in speed. An argument outside the table, such as -2, gives
// the same 6200 as 4.
TEST_F(EraseMessageTest, ASpeedFadesTheTextOutAndWaits) {
  const std::pair<int32_t, int32_t> speeds[] = {{1, 1593}, {2, 2800}, {3, 4500}, {4, 6200}, {-2, 6200}};
  for (const auto& [argument, speed] : speeds) {
    // The clock moves on in each round so that a start time left from the round before would not
    // match.
    platform.clock += 100;
    ScriptRunning = 1;
    EXPECT_EQ(CommandEraseMessage(Args({argument})), StepStop);
    EXPECT_EQ(Text().state, LayerStateTextFadeOut);
    EXPECT_EQ(Text().imageId, speed) << argument;
    EXPECT_EQ(TransitionStart, platform.clock);
    EXPECT_EQ(WaitLayer, LayerMessageText);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

// This test has no fixture and sets the screen globals itself. The second argument is measured up
// from the bottom, less one text line: 600 - 24 - 100 = 476 and 480 - 20 - 100 = 360. The place
// goes to the layer, FontPosition and the layout record, and SetMessage reads the last two for its
// click icon.
TEST(SetFontPositionTest, PlacesTheTextFromTheBottomEdgeOnBothScreens) {
  for (bool wide : {true, false}) {
    ScreenWidth = wide ? 800 : 640;
    ScreenHeight = wide ? 600 : 480;
    TextPitch = wide ? 24 : 20;
    // Cleared so that enabled can be 1 afterwards only if the command set it.
    std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
    ScriptCommandArgs args{};
    args.i[0] = 40;
    args.i[1] = 100;
    EXPECT_EQ(CommandSetFontPosition(args), StepStop);
    const int32_t y = wide ? 600 - 24 - 100 : 480 - 20 - 100;
    EXPECT_EQ(LayerTable[LayerMessageText].x, 40);
    EXPECT_EQ(LayerTable[LayerMessageText].y, y);
    EXPECT_EQ(FontPosition.set, 1);
    EXPECT_EQ(FontPosition.x, 40);
    EXPECT_EQ(FontPosition.y, y);
    EXPECT_EQ(WindowLayoutTable[LayoutFontPosition].x, 40);
    EXPECT_EQ(WindowLayoutTable[LayoutFontPosition].y, y);
    EXPECT_EQ(WindowLayoutTable[LayoutFontPosition].enabled, 1);
  }
}

}  // namespace
}  // namespace tsumugi::test
