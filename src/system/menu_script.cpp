#include "system/menu_script.h"

namespace tsumugi {

// The entries are read once the definition archive's reader exists; until
// then no entry runs and the tables stay as the caller left them.
bool RunMenuScript(int32_t /*entry*/, int32_t /*channel*/) { return false; }

}  // namespace tsumugi
