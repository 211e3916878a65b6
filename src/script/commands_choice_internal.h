// Pieces shared by the files of the choice commands.
#pragma once

#include <cstdint>
#include <span>

#include "script/script_command.h"

namespace tsumugi::choice {

inline constexpr int kMinOptions = 2;
inline constexpr int kMaxOptions = 4;
inline constexpr int kChoiceTextBytes = 256;
// The look of a button in the PartsSheet: normal, and already chosen.
inline constexpr int32_t kButtonSrcY = 48;
inline constexpr int32_t kMarkedButtonSrcY = 96;

// The options: the string slots from s0 up to the first empty one, at most
// `slots` of them.
int CountOptions(const ScriptCommandArgs& args, int slots);
// The modes, rows and buttons exist for two to four options only.
inline bool IsOptionCount(int n) { return n >= kMinOptions && n <= kMaxOptions; }

// The first n options joined by line breaks, each append bounded by the
// buffer, the last break cut off.
using ChoiceText = char[kChoiceTextBytes];
void JoinOptions(const ScriptCommandArgs& args, int n, ChoiceText& text);
// A copy of the text drawn into `sheet` (cleared first); the number of glyph
// cells used.
int DrawChoiceText(const ChoiceText& text, std::span<uint8_t> sheet);

// What every choice leaves behind: no click awaited and the script stopped.
void StopScriptForChoice();
// The auto wait off, no option under the keys, and a held Enter that must go
// up before it picks.
void ResetChoiceKeys();
// The message window keeps the last archived message under the choice.
void KeepLastMessageUnderChoice();

// Entry `index` of mark table `table` (0 GameFlags, 1-3 OmakeTable rows
// 0-2); 0 for a table or entry outside.
uint8_t MarkTableEntry(int32_t table, int32_t index);
// srcY of a button whose mark is that entry: marked when it is set.
int32_t MarkedButtonSrcY(int32_t table, int32_t index);

// The y of option i's button (i < n).
int32_t ButtonRow(int n, int i);

}  // namespace tsumugi::choice
