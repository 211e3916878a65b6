// The full-screen backlog (GameMode 60): once a script sets it up, the
// history-back command opens it instead of the in-window history view.
#pragma once

#include <cstdint>

namespace tsumugi {

// SetFullLogMode: the backlog on sheet picture `sheet`. True.
bool InitFullLog(int32_t sheet);
bool IsFullLogMode();
// Opens the backlog from a waiting text, a choice or the history view;
// false in another mode.
bool OpenFullLog();
// The backlog's click at game point (x, y). True.
bool ClickFullLog(int x, int y);

}  // namespace tsumugi
