// Reading the two scenario archives (data02.pkd, the system scripts, and
// data03.pkd, the story scripts) into memory, and the moves of ScriptPointer
// that read commands (the archives in memory and the plain moves are in
// state/script_position.h). Every forward scan stops at the end of the
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "state/script_position.h"

namespace tsumugi {

inline constexpr char kSystemScriptArchiveFile[] = "data02.pkd";
inline constexpr char kStoryScriptArchiveFile[] = "data03.pkd";

// Start-up: reads both archives whole, undoing the scramble, and makes the
// system archive current with ScriptPointer on its first byte. An archive
// that cannot be read, or whose index is broken, is reported with its code
// (QuitFlag set, a box without owner); the other one is still read. False
// when either failed.
bool LoadScriptArchives();

// Undoes the scramble of a whole archive file, checks its index (a
// terminator, hexadecimal digits, every script inside the file) and makes it
// the system or the story archive. False, with that archive left empty, when
// the index is broken. The position is not touched.
bool InstallScriptArchive(bool story, std::vector<uint8_t> fileBytes);

void FreeScriptArchives();

// From ScriptPointer, command after command to the CP_Start whose first
// integer argument is n; ScriptPointer rests on its ';'. False when the
// buffer ends first.
bool FindCallPoint(int n);
// Back to the caller's position saved in the CallFrame (its archive made
// current), which is then cleared. False, with nothing changed, when no
// position is saved.
bool ReturnFromCall();

}  // namespace tsumugi
