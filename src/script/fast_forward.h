// The Ctrl fast-forward: a second reader of the script that puts each
// command's end state in place at once.
#pragma once

#include <cstdint>

namespace tsumugi {

enum FastForwardResult : int32_t {
  FastForwardIgnored = 0,  // a name it passes over
  FastForwardDone = 1,     // the end state was applied
  FastForwardStop = 16,    // the loop ends for this frame
};

// One command at ScriptPointer. The executor's command table is not built
// yet: until it is, every call stops the loop at once and reads nothing, so
// a held Ctrl does not advance the script.
FastForwardResult FastForwardScriptCommand();

}  // namespace tsumugi
