// The sound commands: start, stop and fade the music, play effects and
// voices, and choose the system sounds of the screens. Each translates into
// PlayGameSound / StopSoundChannels and the music's fade state, records the
// current message's voice and effect in history record 0, and decides what
// the skip toggle and the Ctrl fast-forward let through. None waits or takes
// RenderLock.
//
// Arguments that would name another sound kind than the command means (a
// voice character outside its archives, a repeat count that runs into the
// kind's other bits) or a table the command has not got (random counts and
// filters out of range) make the command play nothing.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetBGM(const ScriptCommandArgs& args);
StepResult CommandStopBGM(const ScriptCommandArgs& args);
StepResult CommandSetSE(const ScriptCommandArgs& args);
StepResult CommandStopSE(const ScriptCommandArgs& args);
StepResult CommandSetRandSE(const ScriptCommandArgs& args);
StepResult CommandSetCV(const ScriptCommandArgs& args);
StepResult CommandSetCVEx(const ScriptCommandArgs& args);
StepResult CommandSetCVRandam(const ScriptCommandArgs& args);
StepResult CommandStopCV(const ScriptCommandArgs& args);
StepResult CommandSetSystemSE(const ScriptCommandArgs& args);

}  // namespace tsumugi
