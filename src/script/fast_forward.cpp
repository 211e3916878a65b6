#include "script/fast_forward.h"

namespace tsumugi {

FastForwardResult FastForwardScriptCommand() { return FastForwardStop; }

}  // namespace tsumugi
