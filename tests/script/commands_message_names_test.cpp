// The speaker's name window: its cell, place and fades, the name position,
// the name template and the name plates switched on by SetNameSystem.
#include <gtest/gtest.h>

#include "commands_message_fixture.h"
#include "kit/archive.h"
#include "kit/picture.h"
#include "screen/name_plate.h"
#include "script/commands_message.h"
#include "state/messages.h"

namespace tsumugi::test {
namespace {

class NameWindowTest : public MessageCommandTest {};

// One row holds the screen width, the speaker passed in, and the expected sheet cell and window
// place. A cell is 136 x 34 on the 800 wide screen and 120 x 30 on the 640 wide one, five to a row
// on both.
struct CellCase {
  const char* what;
  bool wide;
  int32_t speaker;
  int32_t srcX, srcY, width, height, x, y;
  // The index after it is held to the sheet's cells. It differs from speaker for 500, which
  // becomes 84, and for -6, which becomes 0.
  int32_t keptSpeaker;
};

class NameCellTest : public MessageCommandTest, public ::testing::WithParamInterface<CellCase> {};

// The second argument is 0 in each case, so the window must stand at full alpha as soon as the
// command returns, and the script goes on.
TEST_P(NameCellTest, ShowsTheSpeakersCell) {
  const CellCase& c = GetParam();
  SetScreen(c.wide);
  EXPECT_EQ(CommandSetNameWindow(Args({c.speaker, 0})), StepContinue) << c.what;
  EXPECT_EQ(Name().srcX, c.srcX) << c.what;
  EXPECT_EQ(Name().srcY, c.srcY) << c.what;
  EXPECT_EQ(Name().width, c.width) << c.what;
  EXPECT_EQ(Name().height, c.height) << c.what;
  EXPECT_EQ(Name().x, c.x) << c.what;
  EXPECT_EQ(Name().y, c.y) << c.what;
  // The window's layer keeps the speaker index in imageId, and record 0 of the history must hold
  // the same limited value.
  EXPECT_EQ(Name().imageId, c.keptSpeaker) << c.what;
  EXPECT_EQ(MessageHistory.records[0].speaker, c.keptSpeaker) << c.what;
  EXPECT_EQ(Name().state, LayerStateShown) << c.what;
  EXPECT_EQ(Name().alpha, 255) << c.what;
  EXPECT_EQ(Name().speed, 255) << c.what;
  EXPECT_EQ(TransitionStart, 0u) << c.what;
}

// Speaker 7 is row 1, column 2: on 800 wide that is 2 x 136 = 272 and 1 x 34 = 34, on 640 wide 240
// and 30. Index 84 is row 16, column 4, so both offsets come to 544.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameCellTest,
    ::testing::Values(
        CellCase{"speaker 7, 800 wide", true, 7, 272, 34, 136, 34, 9, 435, 7},
        CellCase{"speaker 7, 640 wide", false, 7, 240, 30, 120, 30, 0, 345, 7},
        CellCase{"speaker 0", true, 0, 0, 0, 136, 34, 9, 435, 0},
        // 600 / 34 = 17 rows of 5 cells: 84 is the last one.
        CellCase{"speaker past the sheet", true, 500, 544, 544, 136, 34, 9, 435, 84},
        CellCase{"negative speaker", true, -6, 0, 0, 136, 34, 9, 435, 0}));

// SetNamePosition moves the layer and fills the layout record but leaves enabled at 0, so the next
// SetNameWindow goes back to the default 9, 435. The recorded place holds across calls once the
// flag is set.
TEST_F(NameWindowTest, ANamePositionRecordPlacesTheWindowOnlyWhenEnabled) {
  EXPECT_EQ(CommandSetNamePosition(Args({120, 400})), StepStop);
  EXPECT_EQ(Name().x, 120);
  EXPECT_EQ(Name().y, 400);
  EXPECT_EQ(WindowLayoutTable[LayoutNamePosition].x, 120);
  EXPECT_EQ(WindowLayoutTable[LayoutNamePosition].enabled, 0);
  CommandSetNameWindow(Args({1, 0}));
  EXPECT_EQ(Name().x, 9);
  EXPECT_EQ(Name().y, 435);
  WindowLayoutTable[LayoutNamePosition].enabled = 1;
  CommandSetNameWindow(Args({1, 0}));
  EXPECT_EQ(Name().x, 120);
  EXPECT_EQ(Name().y, 400);
}

// A non-zero second argument starts the window at alpha 0, stops the script and names this layer
// as the one to wait for.
TEST_F(NameWindowTest, AFadeStepFadesTheWindowInAndWaits) {
  TransitionStart = 1234;
  EXPECT_EQ(CommandSetNameWindow(Args({2, 4})), StepStop);
  EXPECT_EQ(Name().state, LayerStateFadeIn);
  EXPECT_EQ(Name().alpha, 0);
  EXPECT_EQ(Name().speed, 5);
  // A fade-in leaves the start time alone, whereas the fade-out of EraseNameWindow stamps it with
  // the clock.
  EXPECT_EQ(TransitionStart, 1234u);
  EXPECT_EQ(WaitLayer, LayerNameWindow);
  EXPECT_EQ(ScriptRunning, 0);
}

// The speaker is cleared in the layer and in the message record alike, so the history does not
// keep a name that was erased.
TEST_F(NameWindowTest, EraseAtOnceClearsTheSpeakerOfTheMessage) {
  CommandSetNameWindow(Args({3, 0}));
  EXPECT_EQ(CommandEraseNameWindow(Args({0})), StepContinue);
  EXPECT_EQ(Name().state, 0);
  EXPECT_EQ(Name().alpha, 0);
  EXPECT_EQ(Name().imageId, 0);
  EXPECT_EQ(MessageHistory.records[0].speaker, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

// Speaker and record are cleared as the fade begins, while alpha is still 255. Speed 2 becomes
// 2800, the same value EraseMessage uses for 2.
TEST_F(NameWindowTest, EraseWithASpeedFadesOutAndWaits) {
  CommandSetNameWindow(Args({3, 0}));
  platform.clock = 3000000;
  EXPECT_EQ(CommandEraseNameWindow(Args({2})), StepStop);
  EXPECT_EQ(Name().state, LayerStateFadeOut);
  EXPECT_EQ(Name().alpha, 255);
  EXPECT_EQ(Name().speed, 2800);
  EXPECT_EQ(Name().imageId, 0);
  EXPECT_EQ(TransitionStart, 3000000u);
  EXPECT_EQ(WaitLayer, LayerNameWindow);
  EXPECT_EQ(MessageHistory.records[0].speaker, 0);
}

// The argument counts archive items from 0: item 1 is the picture with the marked corner, and the
// blank item 0 would show up if the index were off by one. Colours and mask go to separate sheets.
TEST_F(NameWindowTest, TheTemplateIsDecodedIntoTheNameSheet) {
  kit::Picture picture(800, 600, {10, 20, 30}, 200);
  kit::FillRect(picture, 0, 0, 8, 8, {1, 2, 3}, 7);
  const std::vector<kit::Bytes> items = {kit::EncodeRle32(kit::Picture(800, 600)),
                                         kit::EncodeRle32(picture)};
  ASSERT_TRUE(kit::WriteFile(folder.File("data01.pkd"),
                             kit::BuildArchive(items, kit::OffsetBase::FileStart)));
  EXPECT_EQ(CommandLoadNameTemplate(Args({1})), StepStop);
  EXPECT_EQ(NameTemplateLoaded, 1);
  EXPECT_TRUE(std::equal(picture.bgr.begin(), picture.bgr.end(), NameSheet.begin()));
  const kit::Bytes mask = picture.MaskBytes();
  EXPECT_TRUE(std::equal(mask.begin(), mask.end(), NameSheetMask.begin()));
}

// No archive is written to the folder, so the load fails: the box appears, the quit flag is set
// and the command still returns StepStop.
TEST_F(NameWindowTest, AMissingTemplateArchiveIsReportedAndNothingIsLoaded) {
  EXPECT_EQ(CommandLoadNameTemplate(Args({1})), StepStop);
  EXPECT_EQ(NameTemplateLoaded, 0);
  EXPECT_NE(QuitFlag, 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x18569501]"));
}

TEST_F(NameWindowTest, WithNamePlatesTheSpeakersPlateIsLoaded) {
  std::vector<kit::Bytes> items;
  // Each plate carries its number in its first channel and its mask: plate 3 has 3 x 40 = 120 and
  // 100 + 3 = 103, which the checks below look for. Item 0 becomes the base plate.
  for (int n = 0; n < 4; ++n)
    items.push_back(kit::EncodeRle32(kit::Picture(64, 16, {uint8_t(n * 40), 1, 2}, uint8_t(100 + n))));
  ASSERT_TRUE(kit::WriteFile(folder.File("names.pkd"),
                             kit::BuildArchive(items, kit::OffsetBase::FileStart)));
  EXPECT_EQ(CommandSetNameSystem(Args({1, 64, 16, 20, 0}, "names.pkd")), StepContinue);
  ASSERT_EQ(NamePlateEnabled, 1);
  EXPECT_EQ(NamePlateY, 435);
  EXPECT_EQ(NamePlateBase[0], 0);
  EXPECT_EQ(NamePlateBaseMask[0], 100);
  CommandSetNameWindow(Args({3, 0}));
  EXPECT_EQ(NamePlateName[0], 120);
  EXPECT_EQ(NamePlateNameMask[0], 103);
  // The plates hold their own names: no cell limit for the index.
  EXPECT_EQ(ClipSpeakerIndex(500), 500);
  // Switching off with no sizes given clears the flag and keeps the stored plate width.
  EXPECT_EQ(CommandSetNameSystem(Args({0}, "names.pkd")), StepContinue);
  EXPECT_EQ(NamePlateEnabled, 0);
  EXPECT_EQ(NamePlateWidth, 64);
}

// The first SetNameSystem needs a real archive to switch the plates on, so the failure comes
// later, when SetNameWindow loads the speaker's plate.
TEST_F(NameWindowTest, AMissingPlateArchiveIsReportedWithTheLockReleased) {
  const kit::Bytes plate = kit::EncodeRle32(kit::Picture(64, 16, {1, 2, 3}, 255));
  ASSERT_TRUE(kit::WriteFile(folder.File("names.pkd"),
                             kit::BuildArchive({plate}, kit::OffsetBase::FileStart)));
  ASSERT_EQ(CommandSetNameSystem(Args({1, 64, 16, 20, 0}, "names.pkd")), StepContinue);
  // From here the archive name points to a file that does not exist.
  std::strcpy(NamePlateArchiveName, "gone.pkd");
  LockWatchingPlatform boxPlatform;
  SetPlatform(&boxPlatform);
  EXPECT_EQ(CommandSetNameWindow(Args({3, 0})), StepContinue);
  // The shared platform goes back before the checks, because boxPlatform is a local that ends with
  // this test.
  SetPlatform(&platform);
  ASSERT_EQ(boxPlatform.boxes.size(), 1u);
  EXPECT_EQ(boxPlatform.boxes[0].text, kit::ToCp932("エラーコード[0x28569509]"));
  EXPECT_TRUE(boxPlatform.lockFreeDuringBox);
  EXPECT_NE(QuitFlag, 0);
  // The layer still takes the speaker.
  EXPECT_EQ(Name().imageId, 3);
}

}  // namespace
}  // namespace tsumugi::test
