// The side menu of a defined message window: the records that belong to it
// are enabled only while the pointer is over its area or its lock is on.
#pragma once

namespace tsumugi {

// False when no side menu is defined (its record 17 not enabled).
bool UpdateSideMenu(int px, int py);

}  // namespace tsumugi
