// Opening a file, a folder or an address with the desktop's opener
// (xdg-open). The opener is started with an argument vector, never through a
// shell, and is not waited for; a detached thread reaps it so that no zombie
// stays behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tsumugi {

// True for "scheme://..." and "mailto:" targets, which are passed on as they are.
bool IsAddressTarget(std::string_view target);

// The opener's arguments (without the program name) for a CP932 target.
// An address is passed as it is (converted to UTF-8); anything else is a game
// path: '\' becomes '/', existing components are matched without regard to
// case, and a relative path is made absolute from currentFolder, so that a
// name starting with '-' can never be read as an option.
std::vector<std::string> ShellOpenArguments(std::string_view targetCp932,
                                            const std::string& currentFolder);

// Starts argv[0] (searched on PATH) with argv; the child's signal mask and
// dispositions are reset and it gets a process group of its own, so a Ctrl+C
// meant for the game does not reach what it opened. Returns the child's pid,
// or -1 when it could not be started.
pid_t SpawnDetached(const std::vector<std::string>& argv);

// The opener program, "xdg-open" unless replaced (the tests put a recording
// script here).
void SetShellOpenerProgram(std::string program);
std::string ShellOpenerProgram();

// True when the opener was started.
bool OpenWithDesktop(std::string_view targetCp932, ShellVerb verb);

}  // namespace tsumugi
