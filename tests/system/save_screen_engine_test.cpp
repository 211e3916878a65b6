// The save and load screens on the running engine: pages of slots read
// from their files, the preview of the hovered slot, the buttons, the save
// into a slot and the load of it, and the checks around both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "save_screen_fixture.h"
#include "state/confirm_box.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "system/save_files.h"
#include "system/slot_preview.h"

namespace tsumugi::test {
namespace {

// The tests bring a story to a waiting message with StartStory, open the save screen with
// Open(true) or the load screen with Open(false), and then act through pointer moves and clicks.
// They check the record table, the highlight layer, the drawn frame and the files under data/.
// Files have to be written before Open, because a page reads its slots when it is set up. On the
// first page record n belongs to file n - 1, so record 3 is save02.pkd.
constexpr kit::SaveDate kDate{2026, 3, 6, 7, 9, 5, 4, 0};

// The title row of an empty slot: one two-byte CP932 character 18 times, 36 bytes. It has to match
// what the screen draws, since the bands are compared pixel for pixel.
std::string Dashes() {
  std::string s;
  for (int i = 0; i < 18; ++i) s += "\x81\x7c";
  return s;
}

struct SlotCase {
  const char* name;
  int record;
  const char* title;  // nullptr: no file
};

class SaveScreenSlotTest : public SaveScreenTest, public ::testing::WithParamInterface<SlotCase> {};

// Follows one slot from its file to the record, the rendered title row and the date table. The
// missing file has to give a complete row too, with dashes for a title.
TEST_P(SaveScreenSlotTest, ASlotShowsWhatItsFileHolds) {
  const SlotCase& c = GetParam();
  StartStory();
  if (c.title != nullptr) WriteSlot(c.record - 1, c.title, kDate);
  Open(true);
  const ScreenButton& slot = SaveScreenRecord(c.record);
  EXPECT_EQ(slot.kind, c.title != nullptr ? SaveKindUsedSlot : SaveKindEmptySlot);
  EXPECT_EQ(slot.link, c.record - 1);
  EXPECT_EQ(slot.x, kSlotX);
  EXPECT_EQ(slot.y, SlotY(c.record));
  EXPECT_EQ(slot.w, 435);
  EXPECT_EQ(slot.h, 20);
  // Compared through EXPECT_TRUE so that a mismatch does not print two whole pixel buffers.
  EXPECT_TRUE(Band(c.record) == Rendered(c.title != nullptr ? c.title : Dashes(), 32));
  if (c.title != nullptr) {
    const LocalDateTime& t = SaveSlotDateTable[c.record - 1];
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 3);
    // In kDate a 6 stands just before the day, so a date read one field out of place would show 6
    // here.
    EXPECT_EQ(t.day, 7);
    EXPECT_EQ(t.second, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, SaveScreenSlotTest,
                         ::testing::Values(SlotCase{"UsedFirst", 1, "hill at dusk"},
                                           SlotCase{"UsedTenth", 10, "the way home"},
                                           SlotCase{"Missing", 4, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* name;
  int record;
  int firstX;   // where the first digit is drawn
  int first;    // its digit
  int secondX;  // -1: a single digit
  int second;
};

class SaveScreenNumberTest : public SaveScreenTest,
                             public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SaveScreenNumberTest, EachSlotShowsItsFileNumberPlusOne) {
  const NumberCase& c = GetParam();
  StartStory();
  Open(true);
  // The pointer is parked away from every button; a highlight would be blended into the pixels
  // compared below.
  PointAt(400, 590);  // nothing lit
  Render();
  const int top = SlotY(c.record) + 4;
  // Digit cells are 16 wide. In a pair the units cell begins 14 columns after the tens cell, 30
  // against 16, so column 13 is the last one that belongs to the tens digit alone.
  EXPECT_EQ(FramePixel(c.firstX + 8, top + 8), Over(kPageColour, DigitColour(c.first)));
  EXPECT_EQ(FramePixel(c.firstX, top), Over(kPageColour, DigitColour(c.first)));
  // The units cell starts two columns before the tens cell ends.
  EXPECT_EQ(FramePixel(c.firstX + 13, top + 15), Over(kPageColour, DigitColour(c.first)));
  if (c.secondX >= 0) {
    EXPECT_EQ(FramePixel(c.secondX + 15, top + 8), Over(kPageColour, DigitColour(c.second)));
  } else {
    // The columns just outside a lone cell, 24 and 41 for a digit at 25, have to show the bare
    // page: no leading zero and no second digit.
    EXPECT_EQ(FramePixel(c.firstX - 1, top + 8), kPageColour);
    EXPECT_EQ(FramePixel(c.firstX + 16, top + 8), kPageColour);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SaveScreenNumberTest,
    ::testing::Values(NumberCase{"FileZeroIsOneCentred", 1, 25, 1, -1, 0},
                      NumberCase{"FileNineIsTen", 10, 16, 1, 30, 0},
                      NumberCase{"FileThirteenIsFourteen", 14, 16, 1, 30, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveScreenTest, ThePageDrawsItsBackgroundAndObjects) {
  StartStory();
  Open(true);
  PointAt(400, 590);
  Render();
  EXPECT_EQ(FramePixel(400, 300), kPageColour);
  EXPECT_EQ(FramePixel(10, 560), Over(kPageColour, kObjectColour));
  EXPECT_EQ(FramePixel(153, 583), Over(kPageColour, kOtherObjectColour));
  // The buttons show only their hover look, under the pointer.
  EXPECT_EQ(FramePixel(kCloseX + 5, kCloseY + 5), kPageColour);
}

// Loading a page writes only the records its definition names. Entry 2 sets one object, so record
// 41 from the first page has to survive and still be drawn.
TEST_F(SaveScreenTest, APageKeepsTheObjectsItDoesNotSet) {
  StartStory();
  WriteSlot(14, "second page", kDate);
  Open(true);
  ClickAt(kPageX + 5, kPageY + 5);  // to entry 2: files 14-27, one object
  EXPECT_EQ(GameMode, ModeSaveScreen);
  // The first page covers files 0 to 13, fourteen slots, so record 1 of the next one links to file
  // 14.
  EXPECT_EQ(SaveScreenRecord(1).link, 14);
  EXPECT_EQ(SaveScreenRecord(1).kind, SaveKindUsedSlot);
  EXPECT_EQ(SaveScreenRecord(41).kind, SaveKindObject);
  PointAt(400, 590);
  Render();
  EXPECT_EQ(FramePixel(153, 583), Over(kPageColour, kOtherObjectColour));
}

struct HoverCase {
  const char* name;
  bool save;
  int record;
  bool used;
  bool lit;
};

class SaveScreenHoverTest : public SaveScreenTest, public ::testing::WithParamInterface<HoverCase> {
};

// A slot lights up when clicking it can do something: always on the save screen, but on the load
// screen only if it has a file. The preview depends on the file alone.
TEST_P(SaveScreenHoverTest, ASlotIsLitAndAUsedOneShowsItsPreview) {
  const HoverCase& c = GetParam();
  StartStory();
  if (c.used) WriteSlot(c.record - 1, "lit", kDate, 7);
  Open(c.save);
  PointAt(kSlotX + 100, SlotY(c.record) + 10);
  const LayerRecord& highlight = HoverHighlight();
  ASSERT_EQ(highlight.state != 0, c.lit);
  Render();
  if (!c.lit) {
    EXPECT_EQ(FramePixel(kSlotX - 4, SlotY(c.record) - 4), kPageColour);
    return;
  }
  // The highlight layer uses its fields in its own way: speed is the record under the pointer,
  // imageId the record whose preview is in the sheet, or 0 for none.
  EXPECT_EQ(highlight.speed, c.record);
  EXPECT_EQ(highlight.imageId, c.used ? c.record : 0);
  // The highlight reaches at least 4 pixels beyond the slot's top left corner; sampling there
  // keeps the title and the number out of the comparison.
  EXPECT_EQ(FramePixel(kSlotX - 4, SlotY(c.record) - 4), Over(kPageColour, kSlotHighlightColour));
  // 7 is the number handed to WriteSlot above, so this is the picture in that file. It is built
  // for an empty slot too, where the comparison has to fail.
  const kit::Bytes thumbnail = Thumbnail(7);
  // The thumbnail is copied at (518, 128), rows bottom-up in the file.
  const size_t at = PixelOffset(518 + 3, 128 + 5, 800, 600);
  const size_t from = PixelOffset(3, 5, 256, 192);
  // Three bytes, one pixel: (3, 5) of the thumbnail should land at (521, 133) of the screen.
  const bool shown = std::equal(thumbnail.begin() + static_cast<ptrdiff_t>(from),
                                thumbnail.begin() + static_cast<ptrdiff_t>(from + 3),
                                FrameBuffer.begin() + static_cast<ptrdiff_t>(at));
  EXPECT_EQ(shown, c.used);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SaveScreenHoverTest,
    ::testing::Values(HoverCase{"UsedOnSave", true, 2, true, true},
                      HoverCase{"UsedOnLoad", false, 2, true, true},
                      HoverCase{"EmptyOnSave", true, 3, false, true},
                      HoverCase{"EmptyOnLoad", false, 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Hovering repeats as the pointer moves, so the preview is kept until another slot is reached.
// Both halves are checked: no second read inside a slot, and a fresh one on the next.
TEST_F(SaveScreenTest, ThePreviewIsReadOncePerSlot) {
  StartStory();
  WriteSlot(1, "a", kDate, 1);
  WriteSlot(2, "b", kDate, 2);
  Open(true);
  PointAt(kSlotX + 100, SlotY(2) + 10);
  EXPECT_EQ(HoverHighlight().imageId, 2);
  // Marks the sheet that holds the thumbnail; a second read would overwrite the mark.
  std::memset(SystemSheet.data(), 0xab, 16);
  PointAt(kSlotX + 200, SlotY(2) + 12);  // the same slot: nothing read again
  EXPECT_EQ(SystemSheet[0], 0xab);
  PointAt(kSlotX + 100, SlotY(3) + 10);  // another: its thumbnail
  EXPECT_EQ(HoverHighlight().imageId, 3);
  const kit::Bytes second = Thumbnail(2);
  // The whole thumbnail is compared, so the mark and the first slot's picture have to be gone
  // completely.
  EXPECT_TRUE(std::equal(second.begin(), second.end(), SystemSheet.begin()));
}

TEST_F(SaveScreenTest, TheDateLabelIsDrawnIntoItsSheet) {
  StartStory();
  WriteSlot(1, "a", kDate);
  Open(true);
  PointAt(kSlotX + 100, SlotY(2) + 10);
  std::string label = SlotDateLabel(1);
  // Same size as the sheet and all zero, so pixels left over in the sheet from something else
  // would also make the comparison fail.
  std::vector<uint8_t> expected(save_screen::Screen.sheets.dateMask.size(), 0);
  const int cells = RenderTextToSheet(std::span<char>(label.data(), label.size()), expected, 1);
  EXPECT_EQ(SaveScreenDateCells(), cells);
  EXPECT_GT(cells, 26) << "two lines";
  EXPECT_TRUE(expected == save_screen::Screen.sheets.dateMask);
}

struct LabelCase {
  const char* name;
  uint16_t month, day, hour, minute, second;
  const char* label;  // UTF-8 of the CP932 label
};

// No engine is started here: the label is made from the date table alone.
class SlotDateLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SlotDateLabelTest, TheDateReadsAsTheScreenShowsIt) {
  const LabelCase& c = GetParam();
  // The day is the fourth field; the third is left at 0 and does not show in any expected label.
  SaveSlotDateTable[5] = {2026, c.month, 0, c.day, c.hour, c.minute, c.second, 0};
  EXPECT_EQ(SlotDateLabel(5), kit::ToCp932(c.label));
}

// A missing tens digit becomes /s in the date but a zero in the time: 3 and 7 give "/s３月/s７日",
// while 9:05:04 gives "０９：０５：０４". A month outside 1 to 12 loses its text; 13 leaves nothing at
// all, 0 still leaves its /s.
INSTANTIATE_TEST_SUITE_P(
    Dates, SlotDateLabelTest,
    ::testing::Values(
        LabelCase{"SingleDigits", 3, 7, 9, 5, 4, "/s３月/s７日/r/s/s０９：０５：０４"},
        LabelCase{"TwoDigits", 12, 25, 23, 59, 58, "１２月２５日/r/s/s２３：５９：５８"},
        LabelCase{"NoMonth", 13, 10, 0, 0, 0, "１０日/r/s/s００：００：００"},
        LabelCase{"MonthZero", 0, 1, 1, 2, 3, "/s１日/r/s/s０１：０２：０３"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotDateLabel, AFileWithoutADateHasNoLabel) {
  // No test here gives slot 30 a date, and -1 lies outside the table; both end in an empty string.
  EXPECT_EQ(SlotDateLabel(30), "");
  EXPECT_EQ(SlotDateLabel(-1), "");
}

struct ButtonCase {
  const char* name;
  bool save;
  int x, y;
  int32_t mode;  // after the click
};

class SaveScreenButtonTest : public SaveScreenTest,
                             public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SaveScreenButtonTest, AButtonLeadsWhereItSays) {
  const ButtonCase& c = GetParam();
  StartStory();
  Open(c.save);
  // Pointing comes first as a step of its own, because the highlight has to be looked at before
  // the click changes the mode.
  PointAt(c.x, c.y);
  EXPECT_NE(HoverHighlight().state, 0) << "lit under the pointer";
  ClickAt(c.x, c.y);
  EXPECT_EQ(GameMode, c.mode);
  // Changing between the save and load screens must not count as entering from one of them;
  // otherwise closing would lead back to the other screen and not to the game.
  EXPECT_EQ(GetSaveScreenReturnMode(), ModeText);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SaveScreenButtonTest,
    ::testing::Values(ButtonCase{"SaveToLoad", true, kModeX + 5, kModeY + 5, ModeLoadScreen},
                      ButtonCase{"LoadToSave", false, kModeX + 5, kModeY + 5, ModeSaveScreen},
                      ButtonCase{"CloseSave", true, kCloseX + 5, kCloseY + 5, ModeText},
                      ButtonCase{"CloseLoad", false, kCloseX + 5, kCloseY + 5, ModeText}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving the screen has to restore the waiting message as the player left it, with the icon shown
// and fully opaque.
TEST_F(SaveScreenTest, ClosingAtAClickWaitShowsTheClickIconAgain) {
  StartStory();
  Open(true);
  PointAt(400, 590);
  RightClick();
  EXPECT_EQ(GameMode, ModeText);
  const LayerRecord& icon = LayerTable[LayerClickIcon];
  EXPECT_EQ(icon.state, LayerStateShown);
  EXPECT_EQ(icon.alpha, 255);
  EXPECT_EQ(icon.height, 32);
}

// The save screen asks for confirmation on such a slot; here there is nothing to load, so the
// click leaves the mode alone.
TEST_F(SaveScreenTest, AnEmptySlotOfTheLoadScreenAsksNothing) {
  StartStory();
  Open(false);
  ClickAt(kSlotX + 100, SlotY(3) + 10);
  EXPECT_EQ(GameMode, ModeLoadScreen);
}

TEST_F(SaveScreenTest, ASaveIntoASlotShowsItsNewTitleAndDate) {
  StartStory();
  Open(true);
  // This click only raises the question. The file is written after the answer, and the open page
  // then has to refresh this record without being opened again.
  ClickAt(kSlotX + 100, SlotY(3) + 10);
  ASSERT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmSaveSlot);
  ClickAt(kYesX, kYesY);
  EXPECT_EQ(GameMode, ModeSaveScreen);
  EXPECT_TRUE(std::filesystem::exists("data/save02.pkd"));
  EXPECT_EQ(SaveScreenRecord(3).kind, SaveKindUsedSlot);
  EXPECT_TRUE(Band(3) == Rendered("first scene", 32));
  EXPECT_EQ(SaveSlotDateTable[2], platform.localTime);
  // The save holds the game under the screen.
  const kit::SaveFields saved = kit::ReadSave(kit::ReadFile("data/save02.pkd"));
  // Saving happens while the save screen is the current mode; storing that mode would make a later
  // load return to the screen and not to the message.
  EXPECT_EQ(saved.gameMode, ModeText);
}

// The record must not be marked as used just because the player confirmed: with no file written,
// the kind stays empty and the dashes stay in place.
TEST_F(SaveScreenTest, AFailedSaveLeavesTheSlotAsItsFileIs) {
  StartStory();
  Open(true);
  // Entry 3: one slot for file 99, a number the slot writer refuses.
  ASSERT_TRUE(LoadSaveScreenDefinition(3, GameMode, false));
  ASSERT_EQ(SaveScreenRecord(1).link, kQuickSaveSlot);
  ClickAt(kSlotX + 100, SlotY(1) + 10);
  ASSERT_EQ(GameMode, ModeConfirm);
  ClickAt(kYesX, kYesY);
  EXPECT_EQ(GameMode, ModeSaveScreen);
  EXPECT_FALSE(std::filesystem::exists("data/save99.pkd"));
  EXPECT_EQ(SaveScreenRecord(1).kind, SaveKindEmptySlot);
  EXPECT_TRUE(Band(1) == Rendered(Dashes(), 32));
}

TEST_F(SaveScreenTest, APageStaysInsideItsTableAndTheScreen) {
  StartStory();
  Open(true);
  // Copied before the new definition is loaded, to compare with what the record holds afterwards.
  const ScreenButton before = SaveScreenRecord(14);
  // Entry 4: a page button for record 200, slot 14, an object for record
  // 160, and rectangles past the screen's edges.
  ASSERT_TRUE(LoadSaveScreenDefinition(4, GameMode, false));
  for (int i = 0; i < kSaveScreenRecords; ++i) {
    SCOPED_TRACE(i);
    // 790 and 700 are the positions given to the entries whose record numbers lie outside the
    // table. Finding them in any record would mean such an entry was written somewhere it does not
    // belong.
    EXPECT_FALSE(SaveScreenRecord(i).kind == SaveKindPage && SaveScreenRecord(i).x == 790);
    EXPECT_FALSE(SaveScreenRecord(i).kind == SaveKindObject && SaveScreenRecord(i).x == 700);
    EXPECT_LE(SaveScreenRecord(i).x + SaveScreenRecord(i).w, 800);
    EXPECT_LE(SaveScreenRecord(i).y + SaveScreenRecord(i).h, 600);
  }
  EXPECT_EQ(SaveScreenRecord(14).link, before.link);
  const ScreenButton& close = SaveScreenRecord(kSaveScreenCloseRecord);
  // Rectangles are cut at the screen edge and not moved: x stays at 790 and the width becomes 10,
  // y stays at 595 and the height becomes 5.
  EXPECT_EQ(close.x, 790);
  EXPECT_EQ(close.w, 10);
  EXPECT_EQ(close.y, 595);
  EXPECT_EQ(close.h, 5);
  const ScreenButton& object = SaveScreenRecord(90);
  EXPECT_EQ(object.kind, SaveKindObject);
  EXPECT_EQ(object.w, 200);
  EXPECT_EQ(object.h, 100);
  Render();  // drawn inside the buffers
}

TEST_F(SaveScreenTest, TheLoadOfASlotLandsOnTheSavedMessage) {
  StartStory();
  // Taken before the save, this is the position the load has to come back to.
  const int32_t savedCounter = CommandCounter;
  Open(true);
  ClickAt(kSlotX + 100, SlotY(1) + 10);
  ClickAt(kYesX, kYesY);
  ASSERT_TRUE(std::filesystem::exists("data/save00.pkd"));
  RightClick();
  ASSERT_EQ(GameMode, ModeText);
  ClickAt(400, 300);  // on to the second message
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeText && ClickWaitCount != 0; }));
  // Makes sure the story really moved on; if it had not, the final comparison would hold without
  // any load.
  ASSERT_NE(CommandCounter, savedCounter);
  Open(false);
  ClickAt(kSlotX + 100, SlotY(1) + 10);
  ASSERT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmLoadSlot);
  ClickAt(kYesX, kYesY);
  // Confirming does not load at once: the file number is kept as pending while the fade runs, and
  // the engine has to be run on before the saved message is there.
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(PendingLoadFile, 0);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, LayerStateLoadFade);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeText && ClickWaitCount != 0; }, 600));
  EXPECT_EQ(CommandCounter, savedCounter);
  EXPECT_STREQ(ScriptTitle, "first scene");
}

TEST_F(SaveScreenTest, ALoadOfAVanishedFileSaysSoAndKeepsTheGame) {
  StartStory();
  // The file has to exist when the page opens, or the slot would count as empty and the click
  // would ask nothing.
  WriteSlot(0, "gone", kDate);
  Open(false);
  ClickAt(kSlotX + 100, SlotY(1) + 10);
  ASSERT_EQ(GameMode, ModeConfirm);
  // Removed between the question and the answer, so the page still shows a used slot when the load
  // is confirmed.
  std::filesystem::remove("data/save00.pkd");
  ClickAt(kYesX, kYesY);
  // The failure has to show before the fade begins: the mode goes back to the load screen, not on
  // to loading, and the slot is shown as empty.
  EXPECT_EQ(GameMode, ModeLoadScreen);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, 0);
  EXPECT_EQ(SaveScreenRecord(1).kind, SaveKindEmptySlot);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("save00.pkd"), std::string::npos);
  RightClick();
  EXPECT_EQ(GameMode, ModeText);
  // The message beneath is still waiting for its click, so the failed load has not disturbed the
  // running game.
  EXPECT_NE(ClickWaitCount, 0);
}

}  // namespace
}  // namespace tsumugi::test
