#include "script/scenario_archive.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "common/archive_index.h"
#include "common/missing_file.h"
#include "common/script_scramble.h"
#include "platform/files.h"
#include "script/script_scan.h"

namespace tsumugi {

uint8_t StoryArchiveSelected = 0;

namespace {

struct LoadedArchive {
  std::vector<uint8_t> bytes;
  std::vector<size_t> scriptStarts;  // absolute offset of script n
};

LoadedArchive SystemArchive;
LoadedArchive StoryArchive;

LoadedArchive& Current() { return StoryArchiveSelected != 0 ? StoryArchive : SystemArchive; }

// The size the folder listing gives the entry, whatever kind of entry it is;
// 0 when it is not listed.
uint64_t ListedSize(std::string_view gamePath) {
  struct stat st {};
  if (::stat(ResolveGamePath(gamePath).c_str(), &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

bool LoadOne(bool story, const char* fileName) {
  const uint64_t listed = ListedSize(fileName);
  auto bytes = ReadGameFile(fileName);
  if (bytes && InstallScriptArchive(story, std::move(*bytes))) return true;
  // A broken index is reported like a file that cannot be read.
  MissingFileError(listed != 0 ? MissingScriptArchive : MissingScriptArchiveEmpty);
  return false;
}

size_t Clamped(size_t offset) {
  const size_t size = Current().bytes.size();
  return offset < size ? offset : size;
}

}  // namespace

bool InstallScriptArchive(bool story, std::vector<uint8_t> fileBytes) {
  LoadedArchive& archive = story ? StoryArchive : SystemArchive;
  archive = LoadedArchive{};
  ScriptScramble(fileBytes);
  const auto entries = CountArchiveEntries(fileBytes);
  if (!entries) return false;
  const size_t textBase = (static_cast<size_t>(*entries) + 1) * kArchiveEntrySize;
  std::vector<size_t> starts;
  starts.reserve(*entries);
  for (uint32_t n = 0; n < *entries; ++n) {
    uint32_t offset = 0;
    if (!DecodeArchiveHex(fileBytes.data() + n * kArchiveEntrySize + 8, offset)) return false;
    if (offset > fileBytes.size() - textBase) return false;
    starts.push_back(textBase + offset);
  }
  archive.bytes = std::move(fileBytes);
  archive.scriptStarts = std::move(starts);
  return true;
}

bool LoadScriptArchives() {
  const bool systemOk = LoadOne(false, kSystemScriptArchiveFile);
  const bool storyOk = LoadOne(true, kStoryScriptArchiveFile);
  SelectScriptArchive(0);
  return systemOk && storyOk;
}

bool SelectScriptArchive(int story) {
  StoryArchiveSelected = story != 0 ? 1 : 0;
  ScriptPointer = 0;
  return true;
}

bool IsStoryArchiveSelected() { return StoryArchiveSelected != 0; }

void FreeScriptArchives() {
  SystemArchive = LoadedArchive{};
  StoryArchive = LoadedArchive{};
  ScriptPointer = 0;
}

std::span<const uint8_t> ScriptArchiveBase() { return Current().bytes; }
std::span<const uint8_t> SystemScriptArchive() { return SystemArchive.bytes; }
std::span<const uint8_t> StoryScriptArchive() { return StoryArchive.bytes; }

int32_t ScriptEntryCount() { return static_cast<int32_t>(Current().scriptStarts.size()); }

bool JumpToScript(int n) {
  const LoadedArchive& archive = Current();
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
    ++pos;
  }
  ScriptPointer = pos;
  return true;
}

bool SkipCommands(int n) { return SkipPastChar('%', n); }

bool SetScriptPointer(size_t offset) {
  ScriptPointer = Clamped(offset);
  return ScriptPointer == offset;
}

ScriptPosition CurrentScriptPosition() { return ScriptPosition{StoryArchiveSelected, ScriptPointer}; }

bool SetScriptPosition(const ScriptPosition& position) {
  SelectScriptArchive(position.story);
  return SetScriptPointer(position.offset);
}

bool FindCallPoint(int n) {
  const std::span<const uint8_t> text = ScriptArchiveBase();
  size_t pos = Clamped(ScriptPointer);
  for (;;) {
    const auto command = ReadCommandAt(text, pos, ScanArgs::Signed);
    if (!command || !command->complete) {
      ScriptPointer = text.size();
      return false;
    }
    if (command->name == "CP_Start" && command->ints[0] == n) {
      ScriptPointer = command->end;
      return true;
    }
    pos = command->end;
  }
}

bool ReturnFromCall() {
  if (!CallFrame.SavedPointer) return false;
  const ScriptPosition saved = *CallFrame.SavedPointer;
  CallFrame.SavedPointer.reset();
  SetScriptPosition(saved);
  return true;
}

}  // namespace tsumugi
