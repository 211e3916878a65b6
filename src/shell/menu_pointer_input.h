// The pointer in the menu modes (menus built by the menu scripts) and the
// choice modes (choices set up by the choice commands). The point is in game
// coordinates and the click guard has already let the click through.
#pragma once

namespace tsumugi {

// Modes 2-4, 14-17, 30 and 32.
bool MenuHover(int px, int py);
bool MenuClick(int px, int py);
// Modes 2, 3, 4, 17 and 32.
bool MenuCancel(int px, int py);
// Modes 9-11, 28, 29 and 33-35 (29 hovers only).
bool ChoiceHover(int px, int py);
bool ChoiceClick(int px, int py);
// Modes 40 and 41.
bool MovieMenuHover(int px, int py);
bool MovieMenuClick(int px, int py);

}  // namespace tsumugi
