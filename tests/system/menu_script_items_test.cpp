// The item keywords of the menu scripts: the MenuSlot record each one
// writes, and the records it leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "kit/kit.h"
#include "platform/files.h"
#include "system/menu_script_fixture.h"

namespace tsumugi::test {
namespace {

// Each test prefills or inspects the menu tables, runs a small script through RunText or
// RunMenuScript, and compares whole records or their kind afterwards. The parameterised cases
// cover what one command stores. The tests after them cover slots past the table, near-miss names,
// the quick-load item, and the difference between an archive that is absent and an entry that is
// absent.
constexpr int32_t kUntouched = 77;

struct ItemCase {
  // Becomes the test's suffix, so it must be unique and alphanumeric: %SetMenu_Flg is listed as
  // SetMenuFlg.
  const char* name;
  std::string script;
  int slot;
  // x, y, w, h, pageHoverX, pageHoverY, hoverSrcX, hoverSrcY, kind, target,
  // condition, extra
  std::vector<int32_t> want;
};

class MenuScriptItemTest : public MenuScriptTest, public ::testing::WithParamInterface<ItemCase> {};

// Flattens a record in the order ItemCase::want lists its values, so one comparison covers all
// twelve fields.
std::vector<int32_t> Fields(const MenuSlotRecord& s) {
  return {s.x,    s.y,      s.w,         s.h,       s.pageHoverX, s.pageHoverY,
          s.hoverSrcX, s.hoverSrcY, s.kind, s.target, s.condition,  s.extra};
}

TEST_P(MenuScriptItemTest, WritesTheseFields) {
  const ItemCase& c = GetParam();
  // The fixture zeroes the table, which would hide a field wrongly set to 0. No case passes or
  // expects 77 as a written value, so a 77 left behind proves the field was not touched.
  for (MenuSlotRecord& s : MenuSlot) s = {77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77};
  EXPECT_TRUE(RunText(c.script));
  EXPECT_EQ(Fields(MenuSlot[c.slot]), c.want);
  // Every case changes kind in its own slot, so kind alone shows an item that landed elsewhere.
  for (int i = 0; i < kMenuTableSize; ++i) {
    if (i != c.slot) {
      EXPECT_EQ(MenuSlot[i].kind, kUntouched) << "slot " << i;
    }
  }
}

constexpr int32_t U = kUntouched;

// Argument order differs between keywords. In SetMenu, 50,60 become the hover source, 7 the target
// and the final 3 the slot; SetPageButton puts 50,60 in pageHoverX and pageHoverY instead.
// SetMovieModeMenu takes the hover source before the size, and SetRbutton names no slot: its item
// goes to 31 with target 12.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuScriptItemTest,
    ::testing::Values(
        ItemCase{"SetMenu", "%SetMenu(10,20,30,40,50,60,7,3);", 3,
                 {10, 20, 30, 40, U, U, 50, 60, 1, 7, U, U}},
        ItemCase{"SetMenuFlg", "%SetMenu_Flg(10,20,30,40,50,60,7,47,9);", 47,
                 {10, 20, 30, 40, U, U, 50, 60, 1, 7, 9, U}},
        ItemCase{"SetMenuCnt", "%SetMenu_Cnt(10,20,30,40,50,60,7,0,9,4);", 0,
                 {10, 20, 30, 40, U, U, 50, 60, 1, 7, 9, 4}},
        ItemCase{"SetPageButton", "%SetPageButton(10,20,30,40,50,60,7,15);", 15,
                 {10, 20, 30, 40, 50, 60, U, U, 2, 7, U, U}},
        ItemCase{"SetExtraMenu", "%SetExtraMenu(10,20,30,40,50,60,7,5,2,900);", 5,
                 {10, 20, 30, 40, U, U, 50, 60, 2, 7, 2, 900}},
        ItemCase{"SetExtraSPMenu", "%SetExtraSPMenu(10,20,30,40,50,60,7,5,2,900);", 5,
                 {10, 20, 30, 40, U, U, 50, 60, 32, 7, 2, 900}},
        ItemCase{"SetSysMenu", "%SetSysMenu(10,20,30,40,50,60,7,5,2,900);", 5,
                 {10, 20, 30, 40, U, U, 50, 60, 18, 7, 2, 900}},
        ItemCase{"SetRbutton", "%SetRbutton(12);", 31, {U, U, U, U, U, U, U, U, 1, 12, U, U}},
        ItemCase{"SetMovieModeMenu", "%SetMovieModeMenu(10,20,50,60,30,40,6,9);", 6,
                 {10, 20, 30, 40, U, U, 50, 60, 1, 9, U, U}},
        ItemCase{"SetSymtemMenu", "%SetSymtemMenu(10,20,50,60,30,40,6);", 6,
                 {10, 20, 30, 40, U, U, 50, 60, 256, U, U, U}},
        ItemCase{"SetMovieModeAutoMatic", "%SetMovieModeAutoMatic(1,10,20,30,40,50,60,70,80,19);",
                 19, {10, 20, 30, 40, 70, 80, 50, 60, 4, U, U, U}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScriptTest, ItemsOutsideTheTableAndOtherNamesChangeNothing) {
  for (MenuSlotRecord& s : MenuSlot) s = {77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77};
  // All slots are equal at this point, so slot 0 can stand for each of them below.
  const MenuSlotRecord before = MenuSlot[0];
  // 48 is one past the last slot; 4294967295 and 2147483648 turn negative when read as signed
  // 32-bit numbers. The last three commands aim at the valid slot 0, so only their names keep them
  // out: wrong case, a space before the parenthesis, a longer name.
  EXPECT_TRUE(RunText(
      "%SetMenu(1,2,3,4,5,6,7,48);%SetMenu_Flg(1,2,3,4,5,6,7,4294967295,1);"
      "%SetPageButton(1,2,3,4,5,6,7,1000);%SetExtraMenu(1,2,3,4,5,6,7,2147483648,0,0);"
      "%SetMovieModeMenu(1,2,3,4,5,6,48,0);%SetSymtemMenu(1,2,3,4,5,6,99);"
      "%SetMovieModeAutoMatic(1,1,2,3,4,5,6,7,8,48);"
      "%setmenu(1,2,3,4,5,6,7,0);%SetMenu (1,2,3,4,5,6,7,0);%SetMenuEx(1,2,3,4,5,6,7,0);$"));
  for (const MenuSlotRecord& s : MenuSlot) EXPECT_EQ(Fields(s), Fields(before));
}

TEST_F(MenuScriptTest, TheQuickLoadItemIsDisabledOnlyWithoutAQuickSave) {
  // Run before each half, because disabling the item changes these same values.
  const auto prepare = [] {
    MenuSlot[4].kind = 1;
    MenuObject[4] = {};
    MenuObject[4].srcX = 300;
    MenuObject[4].w = 120;
    MenuObjectSlide[4].srcX = 500;
  };
  prepare();
  // Disabling moves both source columns left by the object's width: 300 - 120 = 180 and 500 - 120
  // = 380. The sliding copy has no width of its own here, so the 120 comes from MenuObject.
  EXPECT_TRUE(RunText("%QuickLoadMenu(4);%QuickLoadMenu(48);$"));
  EXPECT_EQ(MenuObject[4].srcX, 180);
  EXPECT_EQ(MenuObjectSlide[4].srcX, 380);
  EXPECT_EQ(MenuSlot[4].kind, 0);

  ASSERT_TRUE(MakeGameDirectory("data"));
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), std::string(11982, '\0')));
  prepare();
  // Runs the archive RunText left in the folder; only the save file is new.
  EXPECT_TRUE(RunMenuScript(0, 0));
  EXPECT_EQ(MenuObject[4].srcX, 300);
  EXPECT_EQ(MenuObjectSlide[4].srcX, 500);
  EXPECT_EQ(MenuSlot[4].kind, 1);
}

// No definitions are written, so the archive cannot be opened.
TEST_F(MenuScriptTest, AMissingArchiveIsReportedAndTheTablesKeepWhatTheyHeld) {
  MenuSlot[2].kind = 1;
  MenuSlot[2].target = 5;
  EXPECT_FALSE(RunMenuScript(0, 0));
  EXPECT_EQ(MenuSlot[2].kind, 1);
  EXPECT_EQ(MenuSlot[2].target, 5);
  EXPECT_EQ(QuitFlag.load(), 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x17854606]"));
}

// With the archive present, an index past the end or below zero counts as success and shows no
// message box.
TEST_F(MenuScriptTest, AnEntryThatIsNotThereRunsNothing) {
  WriteDefinitions({"%SetMenu(1,2,3,4,5,6,7,0);$"});
  EXPECT_TRUE(RunMenuScript(1, 0));
  EXPECT_TRUE(RunMenuScript(-1, 0));
  EXPECT_TRUE(FilledSlots().empty());
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace tsumugi::test
