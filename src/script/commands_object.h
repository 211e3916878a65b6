// The object-part, effect and animation commands: the free part and the
// object part over the scene, the screen effects and the timed wait, the
// animation slots, the frame animations of the character layers, the parts
// effect and the object animations of the menu scripts. Each handler is
// named Command + the script name.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetFreeParts(const ScriptCommandArgs& args);
StepResult CommandEraseFreeParts(const ScriptCommandArgs& args);
StepResult CommandSetObjParts(const ScriptCommandArgs& args);
StepResult CommandSetObjPartsLst(const ScriptCommandArgs& args);
StepResult CommandEraseObjParts(const ScriptCommandArgs& args);
StepResult CommandMoveObjParts(const ScriptCommandArgs& args);

StepResult CommandSetEffect(const ScriptCommandArgs& args);
StepResult CommandSetWait(const ScriptCommandArgs& args);

StepResult CommandLoadAnimeFile(const ScriptCommandArgs& args);
StepResult CommandLoadAnimeBuffer(const ScriptCommandArgs& args);
StepResult CommandStartAnime(const ScriptCommandArgs& args);
StepResult CommandStopAnime(const ScriptCommandArgs& args);
StepResult CommandAnime_Setup(const ScriptCommandArgs& args);
StepResult CommandAnime_Srart(const ScriptCommandArgs& args);
StepResult CommandAnime_Wait(const ScriptCommandArgs& args);
StepResult CommandStartPatrsEffect(const ScriptCommandArgs& args);
StepResult CommandStartObjectAnime(const ScriptCommandArgs& args);

}  // namespace tsumugi
