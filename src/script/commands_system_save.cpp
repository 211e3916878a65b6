// AutoSave: the short save data\Auto.pkd, taken so that a load resumes at
// the AutoSave command itself.
#include "script/commands_system.h"
#include "state/script_position.h"
#include "system/save_files.h"

namespace tsumugi {

StepResult CommandAutoSave(const ScriptCommandArgs& /*args*/) {
  CommandCounter -= 1;
  WriteShortSave(kAutoSaveFile);
  CommandCounter += 1;
  return StepStop;
}

}  // namespace tsumugi
