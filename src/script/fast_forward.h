// The Ctrl fast-forward: a second reader of the script that puts each
// command's end state in place at once, without transitions, waits, voices
// or sound effects.
#pragma once

#include <cstdint>

namespace tsumugi {

enum FastForwardResult : int32_t {
  FastForwardIgnored = 0,  // a name it passes over, or a row that falls through
  FastForwardDone = 1,     // the end state was applied
  FastForwardStop = 16,    // the loop ends for this frame
};

// One command at ScriptPointer, read with the interpreter's tokenizer and
// counted in CommandCounter, then applied by the fast-forward's own table.
// The end of the buffer (or a command it cuts short) stops the loop with
// ScriptPointer at the end. The caller holds RenderLock and bounds the
// number of calls per frame. A background change's pixels are decoded when
// the run stops, or before a command that may read them; a run that ends
// without a stop goes through RunFastForward.
FastForwardResult FastForwardScriptCommand();

// One frame's run: FastForwardScriptCommand until it stops or `budget`
// commands have run; the number run. Every picture the run changed is in
// place when it returns.
int32_t RunFastForward(int32_t budget);

}  // namespace tsumugi
