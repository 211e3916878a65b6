/*
 * Routes a hover, click or cancel to the handler family that GameMode selects, so the caller needs
 * just three entry points for the menu screens. A mode with no case falls to default and does
 * nothing. The result is true either way, so it never tells whether an item was hit.
 */
#include "shell/menu_pointer_input.h"

#include "shell/menu_pointer_input_internal.h"
#include "state/game_mode.h"

namespace tsumugi {

using namespace menus;

bool MenuHover(int px, int py) {
  switch (GameMode) {
    case ModeMenu:
    case ModeMenuAlt:
      PlainMenuHover(px, py);
      break;
    case ModeListMenu:
      ListMenuHover(px, py);
      break;
    case ModeFlagMenu:
    case ModeCounterMenu:
    case ModeFlagMenuAlt:
      ConditionMenuHover(px, py);
      break;
    case ModeExtrasMenu:
      ExtrasMenuHover(px, py);
      break;
    default:  // the cross menu has no hover
      break;
  }
  return true;
}

bool MenuClick(int px, int py) {
  switch (GameMode) {
    case ModeMenu:
    case ModeMenuAlt:
      PlainMenuClick(px, py);
      break;
    case ModeListMenu:
      ListMenuClick(px, py);
      break;
    case ModeFlagMenu:
    case ModeCounterMenu:
    case ModeFlagMenuAlt:
      ConditionMenuClick(px, py);
      break;
    case ModeExtrasMenu:
      ExtrasMenuClick(px, py);
      break;
    case ModeCrossMenu:
    case ModeCrossMenuAlt:
      CrossMenuClick(px, py);
      break;
    default:
      break;
  }
  return true;
}

// The point has no name because no cancel handler takes it, and a right click on a side bar
// arrives here with a point that is no game point. HasMenuCancel in the pointer dispatch lists the
// same five modes, so a case added here is not reached until it is listed there too.
bool MenuCancel(int, int) {
  switch (GameMode) {
    case ModeMenu:
    case ModeMenuAlt:
      PlainMenuCancel();
      break;
    case ModeListMenu:
      ListMenuCancel();
      break;
    case ModeExtrasMenu:
      ExtrasMenuCancel();
      break;
    case ModeCrossMenuAlt:
      CrossMenuCancel();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tsumugi
