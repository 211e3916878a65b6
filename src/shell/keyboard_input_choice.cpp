// Up and Down over the options of a choice: the pointer is set on the
// option's button (a button choice) or its row (a text choice) and the hover
// of the next frame lights it.
#include "platform/platform.h"
#include "shell/keyboard_input_internal.h"
#include "shell/pointer_input.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/presentation.h"
#include "state/screen_layout.h"

namespace tsumugi::keys {
namespace {

// How many options the choice mode shows; 0 outside the choice modes.
int OptionCount(int32_t mode) {
  if (mode >= ModeChoice2 && mode <= ModeChoice4) return mode - 7;
  if (mode >= ModeChoice2Free && mode <= ModeChoice4Free) return mode - 31;
  if (mode == ModeChoiceWindow) return 1;
  return 0;
}

// The option the key goes to. A script can enter a choice mode without a
// choice command, so the last index may belong to a larger choice: it is
// kept inside this one's options.
int NextOption(int current, bool down, int count) {
  if (count == 1) return 0;
  int next = 0;
  if (current < 0) {
    next = down ? 1 : 0;
  } else if (down) {
    next = current + 1;
  } else {
    next = current > 0 ? current - 1 : 0;
  }
  if (next > count - 1) next = count - 1;
  return next;
}

}  // namespace

bool MoveCursorToChoiceOption(bool down) {
  const int count = OptionCount(GameMode);
  if (count == 0) return false;
  const int option = NextOption(ChoiceKeyIndex, down, count);
  ChoiceKeyIndex = option;

  int x = 0;
  int y = 0;
  if (LayerTable[LayerSelection].state != 0) {
    x = 400;
    y = MenuObject[option].y + 10;
  } else if (ScreenWidth == 640) {
    x = 264;
    y = 400 + 24 * option;
  } else {
    // The rows of the 800-wide text choice lie 32 pixels apart; a 24-pixel
    // step would leave the pointer on the row above from the third option on.
    x = 264;
    y = 502 + 32 * option;
  }
  // MousePosition is kept in window coordinates like every other writer
  // of it; in the unscaled screens that is the game point itself.
  GameToWindowCoords(x, y);
  Os().SetCursorPos(x, y);
  MousePosition = {x, y};
  return true;
}

}  // namespace tsumugi::keys
