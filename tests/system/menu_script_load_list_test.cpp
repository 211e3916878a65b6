// Load-list items: a row per save file, its label drawn into the band of
// the TransitionMask the list menu reads, its date read at the top level,
// the dashes of a missing file, and the narrower item of an If block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/save.h"
#include "platform/files.h"
#include "state/pictures.h"
#include "system/menu_script_fixture.h"
#include "system/save_files.h"

namespace tsumugi::test {
namespace {

const std::string kDashes = "－－－－－－－－－－－－－－－－－－";

class LoadListTest : public MenuScriptTest {
 protected:
  explicit LoadListTest(bool wide = true) : MenuScriptTest(wide) {
    EXPECT_TRUE(MakeGameDirectory("data"));
    std::fill(TransitionMask.begin(), TransitionMask.end(), 0x55);
  }

  // Save file `file` with this title (and the first 30 bytes of another as
  // the state block's title).
  void WriteSave(int file, const std::string& titleUtf8, const std::string& prefixUtf8) {
    kit::SaveFields f;
    f.title = kit::SaveText<48>(kit::ToCp932(titleUtf8));
    f.titlePrefix = kit::SaveText<30>(kit::ToCp932(prefixUtf8));
    const kit::SaveDate date = {2024, 5, 3, 17, 9, 8, 7, 0};
    ASSERT_TRUE(kit::WriteFile(folder.File("data/save" + std::string(file < 10 ? "0" : "") +
                                           std::to_string(file) + ".pkd"),
                               kit::BuildSlotSave(f, date, kit::Bytes(147456, 0))));
  }

  static size_t BandRows() { return ScreenWidth == 640 ? 24 : 32; }
  // The bytes of row `row`'s band.
  static std::vector<uint8_t> Band(int row) {
    const size_t bytes = BandRows() * kTextSheetRowBytes;
    const auto start = TransitionMask.begin() + static_cast<std::ptrdiff_t>(row * bytes);
    return std::vector<uint8_t>(start, start + static_cast<std::ptrdiff_t>(bytes));
  }
  // The band as the rasteriser draws this label into cleared rows.
  static std::vector<uint8_t> DrawnBand(const std::string& labelUtf8) {
    std::vector<uint8_t> band(BandRows() * kTextSheetRowBytes, 0);
    std::string text = kit::ToCp932(labelUtf8);
    text.push_back('\0');
    RenderTextToSheet(std::span<char>(text.data(), text.size()), band, 0);
    return band;
  }
};

TEST_F(LoadListTest, ASaveShowsItsTitleAndDateAMissingFileDashes) {
  WriteSave(3, "第二章　夕暮れ", "ignored");
  EXPECT_TRUE(RunText("%SetLoadMenu(40,100,3,0);%SetLoadMenu(40,130,4,1);$"));
  const MenuSlotRecord& used = MenuSlot[0];
  EXPECT_EQ(std::vector<int32_t>({used.x, used.y, used.w, used.h, used.hoverSrcX, used.hoverSrcY,
                                  used.kind, used.target, used.extra}),
            std::vector<int32_t>({40, 100, 435, 20, 400, 0, 1, 3, 1}));
  const MenuSlotRecord& empty = MenuSlot[1];
  EXPECT_EQ(std::vector<int32_t>({empty.w, empty.kind, empty.target, empty.extra}),
            std::vector<int32_t>({435, 1, 4, 0}));
  EXPECT_EQ(Band(0), DrawnBand("第二章　夕暮れ"));
  EXPECT_EQ(Band(1), DrawnBand(kDashes));
  EXPECT_NE(Band(1), DrawnBand(""));
  // Past the bands of the two rows the sheet is as it was.
  EXPECT_EQ(TransitionMask[2 * BandRows() * kTextSheetRowBytes], 0x55);
  EXPECT_EQ(SaveSlotDateTable[3].year, 2024);
  EXPECT_EQ(SaveSlotDateTable[3].minute, 8);
  EXPECT_EQ(SaveSlotDateTable[4].year, 0);
}

TEST_F(LoadListTest, InABlockTheItemIsNarrowerAndShowsTheSceneTitle) {
  WriteSave(12, "the long title", "the scene");
  GameFlags[0] = 1;
  EXPECT_TRUE(RunText("%IfFlag(0,0);%SetLoadMenu(40,100,12,13);%SetLoadMenu(40,130,5,2);%endif;$"));
  EXPECT_EQ(MenuSlot[13].w, 240);
  EXPECT_EQ(MenuSlot[13].extra, 1);
  EXPECT_EQ(MenuSlot[13].target, 12);
  EXPECT_EQ(MenuSlot[2].w, 240);
  EXPECT_EQ(MenuSlot[2].extra, 0);
  EXPECT_EQ(Band(13), DrawnBand("the scene"));
  EXPECT_EQ(Band(2), DrawnBand(kDashes));
  EXPECT_EQ(SaveSlotDateTable[12].year, 0);  // no date read here
}

TEST_F(LoadListTest, RowsOutsideTheListChangeNothing) {
  EXPECT_TRUE(RunText("%SetLoadMenu(40,100,1,14);%SetLoadMenu(40,100,1,4294967295);$"));
  EXPECT_TRUE(FilledSlots().empty());
  EXPECT_TRUE(std::all_of(TransitionMask.begin(), TransitionMask.end(),
                          [](uint8_t b) { return b == 0x55; }));
}

class NarrowLoadListTest : public LoadListTest {
 protected:
  NarrowLoadListTest() : LoadListTest(false) {}
};

TEST_F(NarrowLoadListTest, TheRowsAreNarrowerOnTheSmallScreen) {
  WriteSave(0, "序章", "");
  EXPECT_TRUE(RunText("%SetLoadMenu(20,60,0,13);$"));
  EXPECT_EQ(MenuSlot[13].w, 288);
  EXPECT_EQ(Band(13), DrawnBand("序章"));
}

}  // namespace
}  // namespace tsumugi::test
