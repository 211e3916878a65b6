// The system commands of the scripts: the scene title, the window's title
// and voice labels, automatic saves, skipping and the window buttons, the
// extra buffers, and files, folders and addresses handed to the desktop.
// Each handler is named Command + the script name.
#pragma once

#include <span>
#include <string_view>

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandAutoSave(const ScriptCommandArgs& args);

StepResult CommandSetTitle(const ScriptCommandArgs& args);
StepResult CommandSetInitialize(const ScriptCommandArgs& args);
StepResult CommandSystem_Skip(const ScriptCommandArgs& args);
StepResult CommandSystem_Lock(const ScriptCommandArgs& args);
StepResult CommandSystem_UnLock(const ScriptCommandArgs& args);
StepResult CommandSetSpriteEx(const ScriptCommandArgs& args);
StepResult CommandCreateFreeSpace(const ScriptCommandArgs& args);

StepResult CommandOpenFile(const ScriptCommandArgs& args);
StepResult CommandSetURL(const ScriptCommandArgs& args);
StepResult CommandOpenExplore(const ScriptCommandArgs& args);

// What the desktop may be handed: a regular file inside the game folder, an
// http or https address, a disc folder named without "..".
bool IsOpenableGameFile(std::string_view path);
bool IsOpenableAddress(std::string_view address);
bool IsOpenableDiscFolder(std::string_view folder);

}  // namespace tsumugi
