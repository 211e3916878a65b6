// If blocks: a condition on a counter, a long counter, a flag or an entry of
// the extras table, the commands of the part that applies, and the passing
// over of the part that does not. Blocks nest; the open parts are kept in
// the context rather than on the call stack, so that any depth of nesting a
// script holds is read without recursion.
#include <string_view>

#include "state/variables.h"
#include "system/menu_script_internal.h"

namespace tsumugi {
namespace menu_script {
namespace {

constexpr std::string_view kElse = "else";
constexpr std::string_view kEndif = "endif";

// Comparisons of IfCounter and IfLCounter.
bool Compare(int64_t value, int32_t operand, int32_t comparison) {
  switch (comparison) {
    case 0:
      return value < operand;
    case 1:
      return value == operand;
    case 2:
      return value > operand;
    case 3:
      return value >= operand && value != 20;
    default:
      return false;
  }
}

// Tests of IfFlag and IfOmake: 0 set (1), 1 clear (0).
bool Test(uint8_t value, int32_t test) {
  if (test == 0) return value == 1;
  if (test == 1) return value == 0;
  return false;
}

bool OpensLevel(std::string_view name) {
  return name == "IfCounter" || name == "IfFlag" || name == "IfOmake";
}

// The next command at the If pointer; false when the script ended.
bool ReadBlockCommand(Context& c, DefinitionCommand& command) {
  bool ended = false;
  c.definition.position +=
      TokenizeMenuScriptCommand(c.definition.bytes(), c.definition.position, command, ended);
  if (ended) c.ended = true;
  return !ended;
}

enum class PassedTo { Else, Endif, End };

// Over the commands of the part that does not apply, up to the block's own
// `else` or `endif` (IfLCounter opens no level).
PassedTo PassOver(Context& c) {
  DefinitionCommand command;
  int level = 0;
  while (ReadBlockCommand(c, command)) {
    const std::string_view name = command.Name();
    if (OpensLevel(name)) {
      ++level;
    } else if (name == kEndif) {
      if (level == 0) return PassedTo::Endif;
      --level;
    } else if (name == kElse && level == 0) {
      return PassedTo::Else;
    }
  }
  return PassedTo::End;
}

// Opens a block whose condition is `holds`: its part that applies becomes
// the innermost open part (nothing opens when the condition fails and the
// block has no else part).
void EnterBlock(bool holds, Context& c) {
  if (holds) {
    c.parts.push_back(true);
    return;
  }
  if (PassOver(c) == PassedTo::Else) c.parts.push_back(false);
}

// Runs the open parts to their ends; then the top-level reader goes on
// behind the block.
void RunOpenParts(Context& c) {
  DefinitionCommand command;
  while (!c.parts.empty() && !c.ended) {
    if (!ReadBlockCommand(c, command)) return;
    if (ExecuteMenuIfCommand(c, command)) continue;
    const bool conditionPart = c.parts.back();
    c.parts.pop_back();
    if (conditionPart && command.Name() == kElse) PassOver(c);
  }
}

void Block(bool holds, Context& c) {
  EnterBlock(holds, c);
  // Inside a block the reader of the blocks runs the new part next.
  if (c.inBlock || c.parts.empty() || c.ended) return;
  c.inBlock = true;
  RunOpenParts(c);
  c.inBlock = false;
  c.parts.clear();
}

}  // namespace

void IfCounter(const Args& a, Context& c) {
  Block(InTable(a[0], kGameCounterCount) && Compare(GameCounters[a[0]], a[1], a[2]), c);
}

void IfLCounter(const Args& a, Context& c) {
  Block(InTable(a[0], kLongCounterCount) && Compare(LongCounters[a[0]], a[1], a[2]), c);
}

void IfFlag(const Args& a, Context& c) {
  Block(InTable(a[0], kGameFlagCount) && Test(GameFlags[a[0]], a[1]), c);
}

void IfOmake(const Args& a, Context& c) {
  Block(InTable(a[0], kOmakeRows) && InTable(a[1], kOmakeEntries) &&
            Test(OmakeTable[a[0]][a[1]], a[2]),
        c);
}

}  // namespace menu_script

bool ExecuteMenuIfCommand(menu_script::Context& context, const DefinitionCommand& command) {
  const std::string_view name = command.Name();
  if (name == menu_script::kElse || name == menu_script::kEndif) return false;
  if (menu_script::Keyword run = menu_script::BlockKeyword(name)) run(command.args, context);
  return true;
}

size_t TokenizeMenuScriptCommand(std::span<const uint8_t> text, size_t at,
                                 DefinitionCommand& command, bool& ended) {
  size_t position = at;
  ended =
      ReadDefinitionCommand(text, position, kMenuScriptSlots, DefinitionNameEnd::ParenOrSemicolon,
                            command) == DefinitionStep::End;
  return position - at;
}

}  // namespace tsumugi
