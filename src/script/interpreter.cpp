#include "script/interpreter.h"

#include <string_view>

#include "common/game_state.h"
#include "script/command_table.h"
#include "script/scenario_archive.h"
#include "script/script_position.h"
#include "script/tokenizer.h"

namespace tsumugi {
namespace {

int Depth = 0;

struct DepthGuard {
  DepthGuard() { ++Depth; }
  ~DepthGuard() { --Depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

StepResult ExecuteScriptCommand() {
  // The options, save and load screens keep the script idle.
  if (GameMode == ModeOptions || GameMode == ModeSaveScreen || GameMode == ModeLoadScreen)
    return StepContinue;
  if (Depth >= kMaxInterpreterDepth) return StepStop;
  const DepthGuard depth;

  const std::span<const uint8_t> text = ScriptArchiveBase();
  ScriptCommandArgs args;
  const TokenizedCommand command = TokenizeScriptCommand(text, ScriptPointer, args);
  ScriptPointer = command.end;
  if (!command.complete) return StepStop;

  CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + 1u);

  const ScriptCommandEntry* entry =
      FindScriptCommand(std::string_view(args.name, command.nameLength));
  // A marker or a misspelling does nothing and ends a skip loop.
  if (entry == nullptr) return StepStop;
  // A command whose family is not built yet does nothing and lets the script
  // go on.
  if (entry->handler == nullptr) return StepContinue;
  return entry->handler(args);
}

bool EnterBranch(int branch) { return SkipPastChar('#', branch); }

}  // namespace tsumugi
