// The rows of the fast-forward's command table, one family per file.
#pragma once

#include <span>
#include <string_view>

#include "script/fast_forward.h"
#include "script/script_command.h"

namespace tsumugi::fast_forward {

using RowHandler = FastForwardResult (*)(const ScriptCommandArgs& args);

// A row without its own handler runs the interpreter's handler of the same
// name and returns `result`.
struct FastForwardRow {
  std::string_view name;
  RowHandler apply = nullptr;
  FastForwardResult result = FastForwardIgnored;
};

std::span<const FastForwardRow> BackgroundRows();
std::span<const FastForwardRow> CharacterRows();
std::span<const FastForwardRow> WindowRows();
std::span<const FastForwardRow> MessageRows();
std::span<const FastForwardRow> SoundRows();
std::span<const FastForwardRow> VariableRows();
std::span<const FastForwardRow> FlowRows();
std::span<const FastForwardRow> ModeRows();

// The interpreter's own handler for `name` with these arguments, then
// `result`. A name whose handler is not built yet does what the interpreter
// does with it: nothing, and the loop stops.
FastForwardResult AsInterpreter(std::string_view name, const ScriptCommandArgs& args,
                                FastForwardResult result);

// True when the interpreter has a handler for `name`.
bool InterpreterKnows(std::string_view name);

}  // namespace tsumugi::fast_forward
