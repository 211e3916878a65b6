#include "shell/menu_pointer_input.h"

namespace tsumugi {

// The menu slots and choice objects are hit-tested here once the menu
// scripts and the choice commands build them; until then a menu or choice
// on screen takes no hover and no click. True.
bool MenuHover(int, int) { return true; }
bool MenuClick(int, int) { return true; }
bool MenuCancel(int, int) { return true; }
bool ChoiceHover(int, int) { return true; }
bool ChoiceClick(int, int) { return true; }
bool MovieMenuHover(int, int) { return true; }
bool MovieMenuClick(int, int) { return true; }

}  // namespace tsumugi
