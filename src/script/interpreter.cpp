#include "script/interpreter.h"

#include <string_view>

#include "script/command_table.h"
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
  // A marker or a misspelling does nothing and ends a skip loop; so does a
  // command whose family is not built yet, so that a skip does not run on
  // past a choice or a wait it cannot make.
  if (entry == nullptr || entry->handler == nullptr) return StepStop;
  return entry->handler(args);
}

bool EnterBranch(int branch) { return SkipPastChar('#', branch); }

}  // namespace tsumugi
