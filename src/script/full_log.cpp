#include "script/full_log.h"

namespace tsumugi {

// The backlog's sheets, its drawing and its pointer come with its screen.
// Until then a script's set-up leaves it off, so that the history keeps the
// in-window view rather than entering a mode that draws nothing.
bool InitFullLog(int32_t /*sheet*/) { return true; }

bool IsFullLogMode() { return false; }

// Not set up: nothing to open or scroll.
bool OpenFullLog() { return true; }
bool ClickFullLog(int /*x*/, int /*y*/) { return true; }

}  // namespace tsumugi
