/*
 * Translates by offset where both code sets run in sequence, and by a switch for the rest.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include "platform/platform.h"

namespace tsumugi {

// SDL letter codes are lower-case ASCII while the result is upper case, so SDLK_c gives 'A' + 2 =
// 'C'.
int VirtualKeyFromSdlKeycode(int32_t keycode) {
  // Letters by the layout's meaning of the key, as the system's virtual keys.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
  // Covers the main row only; keypad digits have SDL codes of their own and end at the default,
  // giving 0.
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
  // Relies on F1 to F12 being consecutive in both sets: F5 gives VkF1 + 4.
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VkF1 + (keycode - SDLK_F1);
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VkReturn;
    case SDLK_ESCAPE:
      return VkEscape;
    case SDLK_SPACE:
      return VkSpace;
    case SDLK_BACKSPACE:
      return VkBack;
    case SDLK_TAB:
      return VkTab;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VkControl;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VkShift;
    case SDLK_LALT:
    case SDLK_RALT:
      return VkMenu;
    case SDLK_LGUI:
      return VkLWin;
    case SDLK_RGUI:
      return VkRWin;
    case SDLK_PAGEUP:
      return VkPrior;
    case SDLK_PAGEDOWN:
      return VkNext;
    case SDLK_HOME:
      return VkHome;
    case SDLK_END:
      return VkEnd;
    case SDLK_DELETE:
      return VkDelete;
    case SDLK_LEFT:
      return VkLeft;
    case SDLK_RIGHT:
      return VkRight;
    case SDLK_UP:
      return VkUp;
    case SDLK_DOWN:
      return VkDown;
    case SDLK_PAUSE:
      return VkPause;
    default:
      // Callers must treat 0 as no key.
      return 0;
  }
}

}  // namespace tsumugi
