// The message-window commands: the window shown and hidden with its strip of
// buttons, the windows of the screen definitions, the window colour, the
// window option set and the window's picture parts.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

// i0 speed (0 at once), i1 strip kind, i2 the strip picture of kind 20.
StepResult CommandSetWindow(const ScriptCommandArgs& args);
// i0 speed: the window, its name and text hidden, the strip kept for
// ShowMessageWindow.
StepResult CommandHideMessageWindow(const ScriptCommandArgs& args);
// i0 speed, i1 the strip picture of kind 20: the kept strip back.
StepResult CommandShowMessageWindow(const ScriptCommandArgs& args);
// i0-i5 rectangle and source, i6 the MenuObject record it fills.
StepResult CommandSetWindowParts(const ScriptCommandArgs& args);
// i0-i3 R, G, B, A: the default window colour.
StepResult CommandSetWindowColor(const ScriptCommandArgs& args);
// i0 screen definition entry: the window option set.
StepResult CommandSetWindowOption(const ScriptCommandArgs& args);
// i0 window picture, i1 window definition entry, i2 speed.
StepResult CommandSetWindowEx(const ScriptCommandArgs& args);
// i0 window picture (0 keeps it), i1-i4 rectangle, i5 srcX, i6 srcY + 1.
StepResult CommandChangeWindow(const ScriptCommandArgs& args);
StepResult CommandEraseWindowOption(const ScriptCommandArgs& args);
// i0 speed: the window taken down, its layout cleared; name and text stay.
StepResult CommandEraseWindow(const ScriptCommandArgs& args);
// i0 speed: the window, name and text taken down together.
StepResult CommandEraseMessageWindow(const ScriptCommandArgs& args);

}  // namespace tsumugi
