/*
 * Tracks the read position as an archive choice plus a byte offset, and moves it. The selection
 * flag decides which buffer the moves work on, so an archive is selected first and a jump or
 * offset follows.
 */
#include "state/script_position.h"

#include "common/byte_scan.h"

namespace tsumugi {

size_t ScriptPointer = 0;
int32_t CurrentScriptNumber = 0;
int32_t CommandCounter = 0;
int32_t MessageIndex = 0;
char ScriptTitle[48];
CallFrameRecord CallFrame;
uint8_t StoryArchiveSelected = 0;
LoadedScriptArchive SystemArchive;
LoadedScriptArchive StoryArchive;

namespace {

LoadedScriptArchive& Current() { return StoryArchiveSelected != 0 ? StoryArchive : SystemArchive; }

// The size itself is a legal result and marks the end of the buffer; in an empty archive every
// offset becomes 0.
size_t Clamped(size_t offset) {
  const size_t size = Current().bytes.size();
  return offset < size ? offset : size;
}

}  // namespace

bool SelectScriptArchive(int story) {
  StoryArchiveSelected = story != 0 ? 1 : 0;
  ScriptPointer = 0;
  return true;
}

bool IsStoryArchiveSelected() { return StoryArchiveSelected != 0; }

std::span<const uint8_t> ScriptArchiveBase() { return Current().bytes; }
std::span<const uint8_t> SystemScriptArchive() { return SystemArchive.bytes; }
std::span<const uint8_t> StoryScriptArchive() { return StoryArchive.bytes; }

int32_t ScriptEntryCount() { return static_cast<int32_t>(Current().scriptStarts.size()); }

bool JumpToScript(int n) {
  const LoadedScriptArchive& archive = Current();
  if (n < 0 || static_cast<size_t>(n) >= archive.scriptStarts.size()) return false;
  ScriptPointer = archive.scriptStarts[static_cast<size_t>(n)];
  return true;
}

bool SkipPastChar(char c, int n) {
  const std::span<const uint8_t> text = ScriptArchiveBase();
  size_t pos = Clamped(ScriptPointer);
  for (int i = 0; i < n; ++i) {
    pos = FindByteForward(text, pos, static_cast<uint8_t>(c));
    if (pos >= text.size()) {
      ScriptPointer = text.size();
      return false;
    }
    // Without this step the next search would find the same byte again. On "a%b%c" from offset 0
    // with n = 2, the hits at 1 and 3 leave the pointer at 4.
    ++pos;
  }
  ScriptPointer = pos;
  return true;
}

bool SkipCommands(int n) { return SkipPastChar('%', n); }

bool SetScriptPointer(size_t offset) {
  ScriptPointer = Clamped(offset);
  // The two differ only if the offset was clamped, so an offset exactly at the end still returns
  // true.
  return ScriptPointer == offset;
}

ScriptPosition CurrentScriptPosition() { return ScriptPosition{StoryArchiveSelected, ScriptPointer}; }

bool SetScriptPosition(const ScriptPosition& position) {
  // Selecting must come first: it sets ScriptPointer to 0 and decides whose size limits the
  // offset.
  SelectScriptArchive(position.story);
  return SetScriptPointer(position.offset);
}

}  // namespace tsumugi
