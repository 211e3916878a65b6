#include "screen/menu_drawing.h"

#include "screen/timed_visuals.h"
#include "state/game_mode.h"

namespace tsumugi {

// The pictures of these steps come from tables the menu scripts and the
// choice commands fill; those arrive with the menus. Until then the tables
// are empty and the steps draw nothing, but the countdown of a timed choice
// keeps its pace of one step per composed frame.

void DrawMenuParts() {}

void DrawChoiceAndCrossMenu() {
  switch (GameMode) {
    case ModeChoice2:
    case ModeChoice3:
    case ModeChoice4:
    case ModeTelop:
    case ModeChoiceWindow:
    case ModeChoice2Free:
    case ModeChoice3Free:
    case ModeChoice4Free:
      StepChoiceCountdown();
      break;
    default:
      break;
  }
}

void DrawMenuHighlight() {}

void DrawObjectAnimations() {}

}  // namespace tsumugi
