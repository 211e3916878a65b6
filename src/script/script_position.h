// Where the script interpreters stand: a byte offset into the current
// scenario archive, the script number, the command and message counters, and
// the one level of script call. Positions are offsets, never pointers, so a
// position stays meaningful wherever the archive buffer lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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

}  // namespace tsumugi
