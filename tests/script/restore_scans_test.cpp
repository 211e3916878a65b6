// The looks back after a load into a choice: voice, names and the message
// rebuilt from the commands before ScriptPointer in a generated archive.
#include "script/restore_scans.h"

#include <gtest/gtest.h>

#include "commands_message_fixture.h"
#include "kit/script_archive.h"
#include "script/scenario_archive.h"
#include "state/script_position.h"

namespace tsumugi::test {
namespace {

class RestoreScanTest : public MessageCommandTest {
 protected:
  // Installs the script as story script 0 and puts ScriptPointer on the
  // first byte of `marker` in it.
  void UseScript(const std::string& utf8, const std::string& marker) {
    // The marker is searched in the encoded bytes, because ScriptPointer counts archive bytes and
    // a UTF-8 offset would be wrong after Japanese text.
    const std::string cp932 = kit::ToCp932(utf8);
    ASSERT_TRUE(InstallScriptArchive(true, kit::BuildScriptArchive({cp932})));
    // Selecting comes before the jump: the jump works on the selected archive and leaves
    // ScriptPointer on the script's first byte, which the offset is then added to.
    SelectScriptArchive(1);
    ASSERT_TRUE(JumpToScript(0));
    const size_t at = cp932.find(kit::ToCp932(marker));
    // Without this check a missing marker would add npos and wrap ScriptPointer round to one byte
    // before the script.
    ASSERT_NE(at, std::string::npos);
    ScriptPointer += at;
  }
};

// Going back from %MoveAll, the look meets the call with 140 before the one with 1. Its first
// three arguments become voice, character and pan.
TEST_F(RestoreScanTest, TheNearestSetCVExGivesRecordOneItsVoice) {
  UseScript("%SetCVEx(1,2,1);%SetCVEx(140,3,2,\"x\");%SetMessage(0,0,0,0,0,\"a\");%MoveAll(1);",
            "%MoveAll");
  RestoreVoiceFromLastSetCVEx();
  EXPECT_EQ(MessageHistory.records[1].voice, 140);
  EXPECT_EQ(MessageHistory.records[1].voiceCharacter, 3);
  EXPECT_EQ(MessageHistory.records[1].voicePan, 2);
}

// 77 is a value the script doesn't contain, so finding it afterwards shows that the record was not
// cleared or rewritten.
TEST_F(RestoreScanTest, WithoutASetCVExRecordOneStaysAsItWas) {
  UseScript("%SetMessage(0,0,0,0,0,\"a\");%MoveAll(1);", "%MoveAll");
  MessageHistory.records[1].voice = 77;
  RestoreVoiceFromLastSetCVEx();
  EXPECT_EQ(MessageHistory.records[1].voice, 77);
}

// Number 7 gives column 2 and row 1, as 7 = 5 + 2, hence srcX 2 * 136 and srcY 34. The earlier
// number 4 goes to imageId and to the pending history name. The colours 200, 100, 50 land in the
// sheet in reverse order, and the full-width space in the text comes back as "/s".
TEST_F(RestoreScanTest, RebuildsTheNamesAndTheMessageShownWithTheChoice) {
  UseScript(
      "%SetNameWindow(4,0);%SetMessage(1,2,3,0,0,\"昔\");%SetNameWindow(7,0);"
      "%SetMessage(200,100,50,0,0,\"今は　どうする？\");%MoveAll(1);%SetSelect(2);#a#b",
      "%SetSelect");
  // This text must be gone from record 0 afterwards, replaced by the rebuilt message.
  std::strcpy(MessageHistory.records[0].text, "loaded");
  MessageHistory.records[0].speaker = 7;
  // A mark near the far end of the history: the restore moves records up by one, so it has to turn
  // up in record 64.
  std::strcpy(MessageHistory.records[63].text, "63");
  RestoreMessageAfterLoad();
  const MessageRecord* records = MessageHistory.records;
  EXPECT_EQ(std::string(records[64].text), "63");
  // The nearest names the cell; the one before stays in the layer and waits.
  EXPECT_EQ(Name().srcX, 2 * 136);
  EXPECT_EQ(Name().srcY, 34);
  EXPECT_EQ(Name().imageId, 4);
  EXPECT_EQ(Name().state, LayerStateShown);
  EXPECT_EQ(Name().alpha, 0);
  EXPECT_EQ(Name().x, 9);
  EXPECT_EQ(Name().y, 435);
  EXPECT_EQ(PendingHistoryName.speaker, 4);
  EXPECT_EQ(PendingHistoryName.set, 1);
  // The message: colour, all shown, copied into record 0, 1 and the choice's copy.
  EXPECT_EQ(TextSheetColor[0], 50);
  EXPECT_EQ(TextSheetColor[1], 100);
  EXPECT_EQ(TextSheetColor[2], 200);
  EXPECT_EQ(Text().height, 8);
  EXPECT_EQ(Text().speed, 8);
  EXPECT_EQ(Text().state, LayerStateShown);
  EXPECT_EQ(Text().alpha, 255);
  EXPECT_EQ(Text().x, 55);
  const std::string expected = kit::ToCp932("今は") + "/s" + kit::ToCp932("どうする？");
  EXPECT_EQ(std::string(records[0].text), expected);
  EXPECT_EQ(std::string(records[1].text), expected);
  EXPECT_EQ(std::string(ChoiceMessageCopy.text), expected);
  EXPECT_EQ(records[1].speaker, 7);
  EXPECT_EQ(records[0].layoutFlag, 0);
}

// With the name position enabled, the name goes to its x and y instead of 9, 435, and the cells
// are 256 wide instead of 136. Number 1 is column 1, so srcX is 256. With a single %SetNameWindow
// before the message, no earlier name is left to wait.
TEST_F(RestoreScanTest, TheNamePositionRecordPlacesTheRestoredName) {
  UseScript("%SetNameWindow(1,0);%SetMessage(0,0,0,0,0,\"a\");%MoveAll(1);", "%MoveAll");
  WindowLayoutTable[LayoutNamePosition] = {};
  WindowLayoutTable[LayoutNamePosition].x = 30;
  WindowLayoutTable[LayoutNamePosition].y = 300;
  WindowLayoutTable[LayoutNamePosition].enabled = 1;
  // The font position is a separate record, and here it places the click icon layer.
  WindowLayoutTable[LayoutFontPosition].x = 11;
  WindowLayoutTable[LayoutFontPosition].y = 22;
  WindowLayoutTable[LayoutFontPosition].enabled = 1;
  RestoreMessageAfterLoad();
  EXPECT_EQ(Name().x, 30);
  EXPECT_EQ(Name().y, 300);
  EXPECT_EQ(Name().width, 256);
  EXPECT_EQ(Name().srcX, 256);
  EXPECT_EQ(PendingHistoryName.set, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].x, 11);
  EXPECT_EQ(LayerTable[LayerClickIcon].y, 22);
}

// Number 9 is column 4 in row 1. The column's start is held back to 800 - 256 = 544 so that a
// whole cell still fits, while the row keeps its srcY of 34.
TEST_F(RestoreScanTest, ThePositionedNameCellStaysInsideTheNameSheet) {
  UseScript("%SetNameWindow(9,0);%SetMessage(0,0,0,0,0,\"a\");%MoveAll(1);", "%MoveAll");
  ScreenWidth = 800;
  ScreenHeight = 600;
  WindowLayoutTable[LayoutNamePosition] = {};
  WindowLayoutTable[LayoutNamePosition].enabled = 1;
  RestoreMessageAfterLoad();
  // Column 4 of 256-wide cells would start at 1024, past the 800-wide sheet.
  EXPECT_EQ(Name().width, 256);
  EXPECT_EQ(Name().srcX, 800 - 256);
  EXPECT_EQ(Name().srcY, 34);
}

// The history still moves up by one when the look back finds neither name nor message. Record 0
// keeps its text as well, so "kept" stands in both records, and the text layer's height of 33 is
// left alone.
TEST_F(RestoreScanTest, NothingFoundChangesOnlyTheShift) {
  UseScript("%MoveAll(1);%SetSelect(2);", "%SetSelect");
  std::strcpy(MessageHistory.records[0].text, "kept");
  LayerTable[LayerMessageText].height = 33;
  RestoreMessageAfterLoad();
  EXPECT_EQ(std::string(MessageHistory.records[0].text), "kept");
  EXPECT_EQ(std::string(MessageHistory.records[1].text), "kept");
  EXPECT_EQ(LayerTable[LayerMessageText].height, 33);
  EXPECT_EQ(Name().state, 0);
}

}  // namespace
}  // namespace tsumugi::test
