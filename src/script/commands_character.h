// The character commands: character pictures on the two character layers
// with fades and cross-fades, the slide-in and slide-out motions, the three
// slots of the character mode with their blink strips and change slot, and
// the user-interface sheet (SetBuffer). Each prepares state (the pictures
// decoded under the same hold of RenderLock as the records they go with,
// the records, the wait); the steppers carry the change out.
//
// A slot number outside its table (0-1 for the character layers, 0-2 for
// the motions and the character mode) makes a command do nothing.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetCharactor(const ScriptCommandArgs& args);
StepResult CommandEraseCharactor(const ScriptCommandArgs& args);
StepResult CommandEraseCharaAll(const ScriptCommandArgs& args);
StepResult CommandChangeCharactor(const ScriptCommandArgs& args);
StepResult CommandSetCharactorLst(const ScriptCommandArgs& args);
StepResult CommandChangeCharactorLst(const ScriptCommandArgs& args);
StepResult CommandSetCharEffect(const ScriptCommandArgs& args);
StepResult CommandEraseCharEffect(const ScriptCommandArgs& args);
StepResult CommandSetCharactorEx(const ScriptCommandArgs& args);
StepResult CommandSetCharaPartsEx(const ScriptCommandArgs& args);
StepResult CommandChangeCharactorEx(const ScriptCommandArgs& args);
StepResult CommandChangeCharaPartsEx(const ScriptCommandArgs& args);
StepResult CommandShowCharactor(const ScriptCommandArgs& args);
StepResult CommandShowCharactorALL(const ScriptCommandArgs& args);
StepResult CommandShowCharactorChange(const ScriptCommandArgs& args);
StepResult CommandShowCharactorParts(const ScriptCommandArgs& args);
StepResult CommandEraseCharactorEx(const ScriptCommandArgs& args);
StepResult CommandEraseCharaAllEx(const ScriptCommandArgs& args);
StepResult CommandSetBuffer(const ScriptCommandArgs& args);
// Of the menu and system family: turns the character mode on.
StepResult CommandSetCharaMode(const ScriptCommandArgs& args);

}  // namespace tsumugi
