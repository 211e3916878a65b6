// SetMenu: the menu script of its entry fills the tables; the movie mode's
// first object stays while the rest of its menu is cleared.
#include <gtest/gtest.h>

#include "script/commands_menu.h"
#include "state/game_mode.h"
#include "system/menu_script_fixture.h"

namespace tsumugi::test {
namespace {

ScriptCommandArgs Entry(int32_t entry) {
  ScriptCommandArgs args;
  args.i[0] = entry;
  return args;
}

TEST_F(MenuScriptTest, SetMenuRunsItsEntryOverWhatTheTablesHold) {
  WriteDefinitions({"$", "%SetMenu(1,2,3,4,5,6,7,2);$"});
  MenuSlot[5].kind = 1;
  MenuObject[0].kind = 1;
  MenuObject[3].kind = 1;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  GameMode = ModeMenu;
  EXPECT_EQ(CommandSetMenu(Entry(1)), StepStop);
  EXPECT_EQ(FilledSlots(), (std::vector<int>{2, 5}));
  EXPECT_EQ(MenuObject[3].kind, 1);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_EQ(LayerTable[LayerParts].imageId, 1);
  EXPECT_EQ(LayerTable[LayerAnimeSheet].imageId, 1);
}

TEST_F(MenuScriptTest, SetMenuInTheMovieModeKeepsItsFirstObject) {
  WriteDefinitions({"%SetMenu(1,2,3,4,5,6,7,2);$"});
  MenuSlot[5].kind = 1;
  MenuObject[0].kind = 1;
  MenuObject[3].kind = 1;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  GameMode = ModeTempMovie;
  EXPECT_EQ(CommandSetMenu(Entry(0)), StepStop);
  EXPECT_EQ(FilledSlots(), (std::vector<int>{2}));
  EXPECT_EQ(MenuObject[0].kind, 1);
  EXPECT_EQ(MenuObject[3].kind, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
}

}  // namespace
}  // namespace tsumugi::test
