/*
 * Holds the script position globals, all starting at zero or empty.
 */
#include "script/script_position.h"

namespace tsumugi {

size_t ScriptPointer = 0;
int32_t CurrentScriptNumber = 0;
int32_t CommandCounter = 0;
int32_t MessageIndex = 0;
char ScriptTitle[48];
CallFrameRecord CallFrame;

}  // namespace tsumugi
