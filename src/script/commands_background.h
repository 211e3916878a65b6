// The background and screen-effect commands: set, erase, cross-fade, wipe
// and scroll the background, pick one at random, run picture slide shows on
// the overlay layer, and cover or uncover the screen with a plain or
// rule-shaped fade. Each only prepares state (pictures in the screen
// buffers, layer records, the wait); the steppers carry the change out.
//
// Where the script's values would leave a transition that nothing can end
// (a rule kind or slide direction the steppers do not know), the command
// shows its end state at once instead of waiting forever.
#pragma once

#include <cstdint>

#include "script/script_command.h"

namespace tsumugi {

// The candidates of a random pick (shared with the random voice command):
// 0 = not a candidate. Cleared before every pick.
inline constexpr int kRandomPickSlots = 32;
struct RandomPickListRecord {
  int32_t candidates[kRandomPickSlots];
  int32_t count;
};
extern RandomPickListRecord RandomPickList;

// The random background pick. filter 0: any of first .. first+count-1,
// avoiding the picture LayerBackground shows now; 1: those whose GameFlags
// entry flagOrEntry + j is set; 2 and above: those whose OmakeTable entry in
// row filter - 2 is set. False when there is no candidate (also for a
// filtered count outside 1-32, or a negative count). Takes one random draw.
bool PickRandomBackground(int32_t filter, int32_t first, int32_t flagOrEntry, int32_t count,
                          int32_t& pick);

StepResult CommandSetBackGround(const ScriptCommandArgs& args);
StepResult CommandEraseBackGround(const ScriptCommandArgs& args);
StepResult CommandChangeBackGround(const ScriptCommandArgs& args);
StepResult CommandEffectBackGround(const ScriptCommandArgs& args);
StepResult CommandSetBGRandam(const ScriptCommandArgs& args);
StepResult CommandEffectBGRandam(const ScriptCommandArgs& args);
StepResult CommandScreenBackGround(const ScriptCommandArgs& args);
StepResult CommandScreenMaskBackGround(const ScriptCommandArgs& args);
StepResult CommandScreenMaskBackGroundEx(const ScriptCommandArgs& args);
StepResult CommandScreenBackGroundRnd(const ScriptCommandArgs& args);
StepResult CommandScreenMaskBackGroundRnd(const ScriptCommandArgs& args);
StepResult CommandStopScreen(const ScriptCommandArgs& args);
StepResult CommandEraseScreen(const ScriptCommandArgs& args);
StepResult CommandScrollBackGround(const ScriptCommandArgs& args);
StepResult CommandFadeOUT(const ScriptCommandArgs& args);
StepResult CommandFadeIN(const ScriptCommandArgs& args);
StepResult CommandEffectFadeOut(const ScriptCommandArgs& args);
StepResult CommandEffectFadeIn(const ScriptCommandArgs& args);

}  // namespace tsumugi
