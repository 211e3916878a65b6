// Where the script interpreters stand: the two scenario archives in memory,
// a byte offset into the current one, the script number, the command and
// message counters, and the one level of script call; and the plain moves of
// the position. Positions are offsets, never pointers, so a
// position stays meaningful wherever the archive buffer lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tsumugi {

// Offset of the read position in the current archive buffer (its index
// included). Every routine of the archive keeps it within the buffer.
extern size_t ScriptPointer;
extern int32_t CurrentScriptNumber;  // row of the ReadTextTable
extern int32_t CommandCounter;       // commands parsed since the script began
extern int32_t MessageIndex;         // column of the ReadTextTable
extern char ScriptTitle[48];         // the scene title

// A position together with the archive it belongs to.
struct ScriptPosition {
  uint8_t story = 0;  // 1: the story archive, 0: the system archive
  size_t offset = 0;
  bool operator==(const ScriptPosition&) const = default;
};

// The one level of script call. SavedPointer also names the caller's
// archive, so that the return lands in the buffer the call came from.
struct CallFrameRecord {
  uint8_t InCall = 0;
  std::optional<ScriptPosition> SavedPointer;  // empty once used
  int32_t SavedScriptNumber = 0;
  int32_t SavedCommandCounter = 0;
  int32_t SavedMessageIndex = 0;
  int32_t CalledScriptNumber = 0;
};
extern CallFrameRecord CallFrame;

// A scenario archive in memory, its scramble undone.
struct LoadedScriptArchive {
  std::vector<uint8_t> bytes;
  std::vector<size_t> scriptStarts;  // absolute offset of script n
};
extern LoadedScriptArchive SystemArchive;
extern LoadedScriptArchive StoryArchive;

// 1 while the story archive is current, 0 while the system archive is.
extern uint8_t StoryArchiveSelected;

// Makes the story (story != 0) or the system archive current, ScriptPointer
// on its first byte (the index: a JumpToScript follows).
bool SelectScriptArchive(int story);
bool IsStoryArchiveSelected();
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

}  // namespace tsumugi
