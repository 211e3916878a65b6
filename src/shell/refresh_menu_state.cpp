/*
 * Keeps no state: the bits are dropped and every call succeeds.
 */
#include "shell/refresh_menu_state.h"

namespace tsumugi {

bool RefreshMenuState(int32_t) { return true; }

}  // namespace tsumugi
