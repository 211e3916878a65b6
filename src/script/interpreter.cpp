#include "script/interpreter.h"

#include <cstdio>
#include <string_view>

#include "script/command_table.h"
#include "script/scenario_archive.h"
#include "script/tokenizer.h"
#include "state/game_mode.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

int Depth = 0;

struct DepthGuard {
  DepthGuard() { ++Depth; }
  ~DepthGuard() { --Depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Set once the end of the archive has been reported; the next command read
// whole clears it. A stuck script is called every frame, and is said once.
bool EndReported = false;

// The script needs bytes past the last one its archive has: the file is cut
// or damaged, or its last script never jumps away. The game stays where it
// is and the window keeps answering; the player at least learns why.
void ReportScriptEnd(std::span<const uint8_t> text, size_t from, const TokenizedCommand& command) {
  if (EndReported || text.empty()) return;
  EndReported = true;
  const bool inCommand = command.percent < text.size();
  std::fprintf(stderr, "tsumugi: script %d ran off its end at offset 0x%zx of %s (%s)\n",
               static_cast<int>(CurrentScriptNumber), inCommand ? command.percent : from,
               IsStoryArchiveSelected() ? kStoryScriptArchiveFile : kSystemScriptArchiveFile,
               inCommand ? "the archive ends inside a command" : "no command follows");
}

}  // namespace

StepResult ExecuteScriptCommand() {
  // The options, save and load screens keep the script idle.
  if (GameMode == ModeOptions || GameMode == ModeSaveScreen || GameMode == ModeLoadScreen)
    return StepContinue;
  if (Depth >= kMaxInterpreterDepth) return StepStop;
  const DepthGuard depth;

  const std::span<const uint8_t> text = ScriptArchiveBase();
  ScriptCommandArgs args;
  const size_t from = ScriptPointer < text.size() ? ScriptPointer : text.size();
  const TokenizedCommand command = TokenizeScriptCommand(text, from, args);
  ScriptPointer = command.end;
  if (!command.complete) {
    ReportScriptEnd(text, from, command);
    return StepStop;
  }
  EndReported = false;

  CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + 1u);

  const ScriptCommandEntry* entry =
      FindScriptCommand(std::string_view(args.name, command.nameLength));
  // A marker or a misspelling does nothing and ends a skip loop; so does a
  // command whose family is not built yet, so that a skip does not run on
  // past a choice or a wait it cannot make.
  if (entry == nullptr || entry->handler == nullptr) return StepStop;
  return entry->handler(args);
}

bool EnterBranch(int branch) { return SkipPastChar('#', branch); }

}  // namespace tsumugi
