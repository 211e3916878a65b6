#include "script/fast_forward.h"

#include <span>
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

struct IndexedRow {
  const FastForwardRow* row;
  // The row never reads BackgroundPicture, so an owed decode may wait.
  bool backgroundMayWait;
};

// Every family's rows in one index, built on first use.
const std::unordered_map<std::string_view, IndexedRow>& Rows() {
  static const auto rows = [] {
    struct Family {
      std::span<const FastForwardRow> rows;
      bool backgroundMayWait;
    };
    // Only pictures of other layers, text, sounds, variables and script
    // jumps in these; the background rows pay the debt themselves where they
    // read the picture.
    const Family families[] = {
        {fast_forward::BackgroundRows(), true}, {fast_forward::CharacterRows(), true},
        {fast_forward::MessageRows(), true},    {fast_forward::SoundRows(), true},
        {fast_forward::VariableRows(), true},   {fast_forward::JumpRows(), true},
        {fast_forward::WindowRows(), false},    {fast_forward::FlowRows(), false},
        {fast_forward::ModeRows(), false},
    };
    std::unordered_map<std::string_view, IndexedRow> index;
    for (const Family& family : families)
      for (const FastForwardRow& row : family.rows)
        index.emplace(row.name, IndexedRow{&row, family.backgroundMayWait});
    return index;
  }();
  return rows;
}

FastForwardResult Apply(const ScriptCommandArgs& args, size_t nameLength) {
  const auto& rows = Rows();
  const auto found = rows.find(std::string_view(args.name, nameLength));
  if (found == rows.end()) return FastForwardIgnored;
  if (!found->second.backgroundMayWait) fast_forward::DecodeOwedBackground();
  const FastForwardRow& row = *found->second.row;
  if (row.apply == nullptr) return fast_forward::AsInterpreter(row.name, args, row.result);
  return row.apply(args);
}

}  // namespace

FastForwardResult FastForwardScriptCommand() {
  const std::span<const uint8_t> text = ScriptArchiveBase();
  ScriptCommandArgs args;
  const size_t from = ScriptPointer < text.size() ? ScriptPointer : text.size();
  const TokenizedCommand command = TokenizeScriptCommand(text, from, args);
  ScriptPointer = command.end;
  FastForwardResult result = FastForwardStop;
  // The end of the buffer ends the run as a stop would.
  if (command.complete) {
    CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + 1u);
    result = Apply(args, command.nameLength);
  }
  if (result == FastForwardStop) fast_forward::DecodeOwedBackground();
  return result;
}

int32_t RunFastForward(int32_t budget) {
  int32_t commands = 0;
  while (commands < budget) {
    ++commands;
    if (FastForwardScriptCommand() == FastForwardStop) return commands;
  }
  // Out of budget without a stop: the frame still shows what the run set.
  fast_forward::DecodeOwedBackground();
  return commands;
}

}  // namespace tsumugi
