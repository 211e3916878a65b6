/*
 * Carries a choice from the command's string slots to a drawn sheet: the slots are counted up to
 * the first gap, joined into one 256-byte text and rendered from a copy. The other helpers set the
 * run, key and message state that a choice leaves behind, or pick a button's source and screen
 * rows.
 */
#include <cstring>

#include "platform/platform.h"
#include "screen/text_render.h"
#include "script/commands_choice_internal.h"
#include "script/strings.h"
#include "state/choices.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/variables.h"

namespace tsumugi::choice {
namespace {

constexpr char kLineBreak[] = "/r";

// The rows of the buttons by option count.
constexpr int32_t kRows[3][4] = {{206, 284, 0, 0}, {168, 246, 324, 0}, {128, 206, 284, 362}};

}  // namespace

int CountOptions(const ScriptCommandArgs& args, int slots) {
  // Both bounds are tested before the slot is read. A gap ends the count: "A", "", "B" gives 1.
  int n = 0;
  while (n < slots && n < static_cast<int>(kCommandStringSlots) && args.s[n][0] != '\0') ++n;
  return n;
}

void JoinOptions(const ScriptCommandArgs& args, int n, ChoiceText& text) {
  std::memset(text, 0, sizeof text);
  const std::span<char, kChoiceTextBytes> field(text);
  for (int k = 0; k < n; ++k) {
    AppendString256(field, FieldText(args.s[k]));
    AppendString256(field, kLineBreak);
  }
  const size_t length = strnlen(text, sizeof text);
  // "Yes" and "No" join to "Yes/rNo/r", length 9; the zero at index 7 leaves "Yes/rNo".
  if (length >= 2 && text[length - 2] == '/' && text[length - 1] == 'r') text[length - 2] = '\0';
}

int DrawChoiceText(const ChoiceText& text, std::span<uint8_t> sheet) {
  // The rasteriser rewrites full-width spaces in what it is given.
  ChoiceText copy;
  std::memcpy(copy, text, sizeof copy);
  return RenderTextToSheet(std::span<char>(copy, sizeof copy), sheet, 1);
}

void StopScriptForChoice() {
  ClickWaitCount = 0;
  ScriptRunning = 0;
}

void ResetChoiceKeys() {
  AutoWaitStart = 0;
  ChoiceKeyIndex = -1;
  // With Enter up, the flag keeps its earlier value.
  if (Os().IsKeyDown(VkReturn)) EnterKeyReleased = 0;
}

void KeepLastMessageUnderChoice() {
  ChoiceMessageCopy = MessageHistory.records[1];
  SetHistoryPosition(1);
}

uint8_t MarkTableEntry(int32_t table, int32_t index) {
  if (table == 0) return GameFlagAt(index);
  if (table >= 1 && table <= 3) return OmakeAt(table - 1, index);
  return 0;
}

int32_t MarkedButtonSrcY(int32_t table, int32_t index) {
  return MarkTableEntry(table, index) != 0 ? kMarkedButtonSrcY : kButtonSrcY;
}

int32_t ButtonRow(int n, int i) {
  if (!IsOptionCount(n) || i < 0 || i >= n) return 0;
  // Three options, i = 1: kRows[1][1] = 246. The check above keeps the padding zeros out of reach.
  return kRows[n - kMinOptions][i];
}

}  // namespace tsumugi::choice
