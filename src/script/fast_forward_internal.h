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
std::span<const FastForwardRow> JumpRows();
std::span<const FastForwardRow> ModeRows();

// The interpreter's own handler for `name` with these arguments, then
// `result`. A name whose handler is not built yet does what the interpreter
// does with it: nothing, and the loop stops.
FastForwardResult AsInterpreter(std::string_view name, const ScriptCommandArgs& args,
                                FastForwardResult result);

// True when the interpreter has a handler for `name`.
bool InterpreterKnows(std::string_view name);

// A background change of the run: the layer shows `picture` at once, its
// pixels are owed until DecodeOwedBackground. Of a run of changes only the
// last one is decoded, so a Ctrl run through many fits in one frame. The
// families whose rows never touch BackgroundPicture let the debt wait; before
// a row of any other family, and when the run stops, it is paid.
void OweBackgroundDecode(int32_t picture);
// Decodes the owed background into BackgroundPicture: the last change whose
// item decodes, as if each had been decoded in turn. Nothing when none is
// owed.
void DecodeOwedBackground();

}  // namespace tsumugi::fast_forward
