// The side menu of a defined window: its records are enabled while the
// pointer is over its area (edges included) or its lock is on.
#include <gtest/gtest.h>

#include <cstring>

#include "script/side_menu.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

struct SideMenuCase {
  int px, py;
  int32_t lock;
  int32_t open;
};

TEST(SideMenuTest, OpensOverItsAreaOrWhileLocked) {
  const SideMenuCase cases[] = {{700, 100, 0, 1}, {650, 50, 0, 1},  {750, 250, 0, 1},
                                {649, 100, 0, 0}, {700, 251, 0, 0}, {10, 10, 1, 1}};
  for (const SideMenuCase& c : cases) {
    std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
    std::memset(SideMenuFlags, 0, sizeof SideMenuFlags);
    WindowLayoutTable[LayoutSideMenu] = {650, 50, 100, 200, 0, 0, 0, 0, 1, 0, 0, 1};
    WindowLayoutTable[LayoutSideMenuLock].w11 = c.lock;
    SideMenuFlags[LayoutSave] = 1;
    SideMenuFlags[LayoutLoad] = 1;
    WindowLayoutTable[LayoutLoad].enabled = 1 - c.open;
    WindowLayoutTable[LayoutExit].enabled = 1;  // not one of the side menu's
    EXPECT_TRUE(UpdateSideMenu(c.px, c.py));
    EXPECT_EQ(WindowLayoutTable[LayoutSave].enabled, c.open) << c.px << "," << c.py;
    EXPECT_EQ(WindowLayoutTable[LayoutLoad].enabled, c.open);
    EXPECT_EQ(WindowLayoutTable[LayoutExit].enabled, 1);
    EXPECT_EQ(WindowLayoutTable[LayoutSideMenu].w10, c.open);
  }
}

TEST(SideMenuTest, WithoutASideMenuNothingChanges) {
  std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
  SideMenuFlags[LayoutSave] = 1;
  WindowLayoutTable[LayoutSave].enabled = 1;
  EXPECT_FALSE(UpdateSideMenu(0, 0));
  EXPECT_EQ(WindowLayoutTable[LayoutSave].enabled, 1);
}

}  // namespace
}  // namespace tsumugi
