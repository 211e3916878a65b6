// Position steps shared by the flow commands.
#pragma once

#include <cstdint>

namespace tsumugi::flow {

// ScriptPointer on script n of the current archive; a number the archive
// does not list puts it at the end, where the interpreter finds no command.
void JumpOrEnd(int32_t n);

// The read-text mark of the current message, set before a jump leaves it:
// only in GameMode 0 while the story archive is selected.
void MarkMessageReadBeforeJump();

// The usual jump: counters to the start of script n, then the jump.
void StartScript(int32_t n);

}  // namespace tsumugi::flow
