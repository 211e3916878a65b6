// The jumps between scripts and inside one.
#include <cstring>
#include <string_view>

#include "common/render_lock.h"
#include "script/commands_flow.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi {

namespace {

// A number the archive does not list puts ScriptPointer at the end, where the
// interpreter finds no further command.
void JumpOrEnd(int32_t n) {
  if (!JumpToScript(n)) ScriptPointer = ScriptArchiveBase().size();
}

// The read mark of the message a jump leaves: only in GameMode 0 while the
// story archive is selected, before the counters change.
void MarkMessageReadBeforeJump() {
  if (GameMode == ModeText && IsStoryArchiveSelected()) SetReadTextAt(CurrentScriptNumber, MessageIndex, 1);
}

// The usual jump: the counters to the start of script n, then the jump.
void StartScript(int32_t n) {
  CommandCounter = 0;
  MessageIndex = 0;
  CurrentScriptNumber = n;
  JumpOrEnd(n);
}

constexpr std::string_view kLabelName = "SetScriptPos";
constexpr size_t kLabelNameMax = 63;

// From ScriptPointer, the commands up to the n-th SetScriptPos, each counted;
// ScriptPointer ends on that command's '('. Only names are read.
void ScanToLabel(int32_t n) {
  const std::span<const uint8_t> text = ScriptArchiveBase();
  size_t pos = ScriptPointer < text.size() ? ScriptPointer : text.size();
  int32_t found = 0;
  while (found < n) {
    while (pos < text.size() && text[pos] != '%') ++pos;
    if (pos >= text.size()) break;
    const size_t nameStart = ++pos;
    while (pos < text.size() && text[pos] != '(') ++pos;
    if (pos >= text.size()) break;
    CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + 1u);
    const size_t length = pos - nameStart < kLabelNameMax ? pos - nameStart : kLabelNameMax;
    const std::string_view name(reinterpret_cast<const char*>(text.data() + nameStart), length);
    if (name == kLabelName) ++found;
  }
  ScriptPointer = pos;
}

}  // namespace

StepResult CommandLoadScript(const ScriptCommandArgs& args) {
  MarkMessageReadBeforeJump();
  StartScript(args.i[0]);  // in the archive already selected
  return StepStop;
}

StepResult CommandLoadAdvScript(const ScriptCommandArgs& args) {
  {
    RenderLockGuard lock(RenderLock);
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
  }
  SelectScriptArchive(1);
  StartScript(args.i[0]);
  return StepStop;
}

StepResult CommandLoadSysScript(const ScriptCommandArgs& args) {
  MarkMessageReadBeforeJump();
  SelectScriptArchive(0);
  {
    RenderLockGuard lock(RenderLock);
    GameMode = ModeLoading;
  }
  StartScript(args.i[0]);
  return StepContinue;
}

StepResult CommandSkipScript(const ScriptCommandArgs& args) {
  const int32_t n = args.i[0];
  // A count of 0 or below passes nothing over and counts nothing, so the
  // counter keeps naming the commands really passed.
  if (n > 0) {
    SkipPastChar('%', n);
    CommandCounter = static_cast<int32_t>(static_cast<uint32_t>(CommandCounter) + static_cast<uint32_t>(n));
  }
  return StepStop;
}

StepResult CommandSetScriptPos(const ScriptCommandArgs& args) {
  CommandCounter = 0;
  JumpOrEnd(CurrentScriptNumber);
  if (args.i[0] > 0) ScanToLabel(args.i[0]);
  return StepContinue;
}

}  // namespace tsumugi
