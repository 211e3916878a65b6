// The two scenario archives in memory (data02.pkd, the system scripts, and
// data03.pkd, the story scripts) and the primitives that move ScriptPointer
// inside the current one. Every forward scan stops at the end of the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "script/script_position.h"

namespace tsumugi {

inline constexpr char kSystemScriptArchiveFile[] = "data02.pkd";
inline constexpr char kStoryScriptArchiveFile[] = "data03.pkd";

// 1 while the story archive is current, 0 while the system archive is.
extern uint8_t StoryArchiveSelected;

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

// Makes the story (story != 0) or the system archive current, ScriptPointer
// on its first byte (the index: a JumpToScript follows).
bool SelectScriptArchive(int story);
bool IsStoryArchiveSelected();
void FreeScriptArchives();

// The whole current archive buffer (its index first); empty after
// FreeScriptArchives or when the archive failed to load.
std::span<const uint8_t> ScriptArchiveBase();
std::span<const uint8_t> SystemScriptArchive();
std::span<const uint8_t> StoryScriptArchive();
// Scripts listed before the terminator of the current archive.
int32_t ScriptEntryCount();

// ScriptPointer on the first byte of script n of the current archive. False,
// with the position unchanged, for n < 0 or at or beyond the terminator.
// The counters are the caller's business.
bool JumpToScript(int n);
// Past the next n '%' marks (the byte at ScriptPointer counts). False when
// the buffer ended first (ScriptPointer then rests at its end).
bool SkipCommands(int n);
// Past the next n bytes c; n <= 0 does nothing. False as SkipCommands.
bool SkipPastChar(char c, int n);
// ScriptPointer = offset in the current archive; an offset beyond it puts
// the pointer at its end and returns false.
bool SetScriptPointer(size_t offset);
// The current archive and ScriptPointer, as CallScript and the movie scripts
// remember them; SetScriptPosition makes that archive current again.
ScriptPosition CurrentScriptPosition();
bool SetScriptPosition(const ScriptPosition& position);
// From ScriptPointer, command after command to the CP_Start whose first
// integer argument is n; ScriptPointer rests on its ';'. False when the
// buffer ends first.
bool FindCallPoint(int n);
// Back to the caller's position saved in the CallFrame (its archive made
// current), which is then cleared. False, with nothing changed, when no
// position is saved.
bool ReturnFromCall();

}  // namespace tsumugi
