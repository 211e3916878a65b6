/*
 * Loads and checks the two script archives and moves ScriptPointer to call points and back.
 * LoadScriptArchives passes each file through LoadOne to InstallScriptArchive, which decodes it
 * and turns its index into absolute script starts. FindCallPoint scans whichever archive is
 * current, and ReturnFromCall restores the position held in CallFrame.
 */
#include "script/scenario_archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>

#include "common/archive_index.h"
#include "common/missing_file.h"
#include "common/script_scramble.h"
#include "platform/files.h"
#include "script/script_scan.h"
#include "state/script_position.h"

namespace tsumugi {

namespace {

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

}  // namespace

bool InstallScriptArchive(bool story, std::vector<uint8_t> fileBytes) {
  LoadedScriptArchive& archive = story ? StoryArchive : SystemArchive;
  // Emptied first, so each failing return below leaves no old script behind.
  archive = LoadedScriptArchive{};
  ScriptScramble(fileBytes);
  const auto entries = CountArchiveEntries(fileBytes);
  if (!entries) return false;
  // The text follows the index and its terminator entry: with 3 entries it begins 4 entry sizes
  // into the file.
  const size_t textBase = (static_cast<size_t>(*entries) + 1) * kArchiveEntrySize;
  std::vector<size_t> starts;
  starts.reserve(*entries);
  for (uint32_t n = 0; n < *entries; ++n) {
    uint32_t offset = 0;
    if (!DecodeArchiveHex(fileBytes.data() + n * kArchiveEntrySize + 8, offset)) return false;
    // Offsets count from textBase; one equal to the text's length is still accepted.
    if (offset > fileBytes.size() - textBase) return false;
    starts.push_back(textBase + offset);
  }
  archive.bytes = std::move(fileBytes);
  archive.scriptStarts = std::move(starts);
  return true;
}

bool LoadScriptArchives() {
  // Both results are stored before they are combined, so a failed system archive does not keep the
  // story archive from being read.
  const bool systemOk = LoadOne(false, kSystemScriptArchiveFile);
  const bool storyOk = LoadOne(true, kStoryScriptArchiveFile);
  SelectScriptArchive(0);
  return systemOk && storyOk;
}

void FreeScriptArchives() {
  SystemArchive = LoadedScriptArchive{};
  StoryArchive = LoadedScriptArchive{};
  ScriptPointer = 0;
}

bool FindCallPoint(int n) {
  const std::span<const uint8_t> text = ScriptArchiveBase();
  size_t pos = std::min(ScriptPointer, text.size());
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
    // The next search starts on the ';', so it finds a later '%'.
    pos = command->end;
  }
}

bool ReturnFromCall() {
  if (!CallFrame.SavedPointer) return false;
  // Copied out before the reset destroys it; a second call then returns false.
  const ScriptPosition saved = *CallFrame.SavedPointer;
  CallFrame.SavedPointer.reset();
  SetScriptPosition(saved);
  return true;
}

}  // namespace tsumugi
