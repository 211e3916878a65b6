#include "script/fast_forward.h"

#include <string_view>
#include <unordered_map>

#include "script/command_table.h"
#include "script/fast_forward_internal.h"
#include "script/tokenizer.h"
#include "state/script_position.h"

namespace tsumugi {

namespace fast_forward {

FastForwardResult AsInterpreter(std::string_view name, const ScriptCommandArgs& args,
                                FastForwardResult result) {
  const ScriptCommandEntry* entry = FindScriptCommand(name);
  if (entry == nullptr || entry->handler == nullptr) return FastForwardStop;
  entry->handler(args);
  return result;
}

bool InterpreterKnows(std::string_view name) {
  const ScriptCommandEntry* entry = FindScriptCommand(name);
  return entry != nullptr && entry->handler != nullptr;
}

}  // namespace fast_forward

namespace {

using fast_forward::FastForwardRow;

// Every family's rows in one index, built on first use.
const std::unordered_map<std::string_view, const FastForwardRow*>& Rows() {
  static const auto rows = [] {
    std::unordered_map<std::string_view, const FastForwardRow*> index;
    for (const auto family :
         {fast_forward::BackgroundRows(), fast_forward::CharacterRows(), fast_forward::WindowRows(),
          fast_forward::MessageRows(), fast_forward::SoundRows(), fast_forward::VariableRows(),
          fast_forward::FlowRows(), fast_forward::ModeRows()})
      for (const FastForwardRow& row : family) index.emplace(row.name, &row);
    return index;
  }();
  return rows;
}

}  // namespace

FastForwardResult FastForwardScriptCommand() {
  const std::span<const uint8_t> text = ScriptArchiveBase();
  ScriptCommandArgs args;
  const size_t from = ScriptPointer < text.size() ? ScriptPointer : text.size();
  const TokenizedCommand command = TokenizeScriptCommand(text, from, args);
  ScriptPointer = command.end;
  // The end of the buffer ends the run as a stop would.
  if (!command.complete) return FastForwardStop;
  CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + 1u);

  const auto& rows = Rows();
  const auto row = rows.find(std::string_view(args.name, command.nameLength));
  if (row == rows.end()) return FastForwardIgnored;
  const FastForwardRow& apply = *row->second;
  if (apply.apply == nullptr)
    return fast_forward::AsInterpreter(apply.name, args, apply.result);
  return apply.apply(args);
}

}  // namespace tsumugi
