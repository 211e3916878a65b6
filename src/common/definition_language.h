// The language of the screen definitions: free text in which only '%'
// starts a command `%Name(args);`, and a '$' met while looking for the next
// '%' ends the script. Arguments are non-negative decimal numbers in
// numbered slots: a digit d makes the slot v * 10 + d, ',' moves to the next
// slot, ';' ends the command, anything else is passed over (so "-40" gives
// 40 and "12a3" gives 123). Commas past the last slot are passed over and
// the digits behind them dropped. Every scan stops at the end of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/definition_archive.h"

namespace tsumugi {

inline constexpr size_t kDefinitionNameBytes = 256;  // 255 characters and a zero
inline constexpr int kMaxDefinitionSlots = 20;

// The argument slots each screen's loader reads a command with.
inline constexpr int kMenuScriptSlots = 20;         // the menu scripts and their If blocks
inline constexpr int kOptionsDefinitionSlots = 16;  // the options screen
inline constexpr int kSavePageSlots = 16;           // the save and load pages
inline constexpr int kRouteChartSlots = 20;
inline constexpr int kRChartSlots = 20;            // which also ends at its command End
inline constexpr int kCustomSelectSlots = 20;      // the custom choice window
inline constexpr int kWindowDefinitionSlots = 20;  // the message-window layout
inline constexpr int kModeExSlots = 20;
inline constexpr int kCustomMenuSlots = 20;

struct DefinitionCommand {
  // The name as far as it fits; a longer name is cut (and so matches no
  // keyword).
  char name[kDefinitionNameBytes] = {};
  size_t nameLength = 0;
  int32_t args[kMaxDefinitionSlots] = {};

  std::string_view Name() const { return {name, nameLength}; }
};

// Where a command's name ends: the top-level readers run it to '('; the
// If-block reader of the menu scripts also stops at ';', so that `%else;`
// and `%endif;` stand without an argument list.
enum class DefinitionNameEnd { Paren, ParenOrSemicolon };

enum class DefinitionStep {
  Command,  // `command` holds the next command; the position is behind its ';'
  End,      // a '$' came first, or the text ended before the command did
};

// Reads the command at or after `at` into `command` with `slots` argument
// slots (1-20, all zeroed first). On End `at` rests on the '$' or at the end.
DefinitionStep ReadDefinitionCommand(std::span<const uint8_t> text, size_t& at, int slots,
                                     DefinitionNameEnd nameEnd, DefinitionCommand& command);

// The top-level reader: the next command from the definition's position.
DefinitionStep NextDefinitionCommand(ScreenDefinition& definition, int slots,
                                     DefinitionCommand& command);

// The one quoted list of a blink-table entry: from `at` to the first '%',
// over the name to '(', then the characters between the first pair of '"'
// (never past a ';') as up to `cells.size()` comma-separated cells of at
// most 3 characters, each read as a decimal number and kept as its low
// eight bits; empty and missing cells are 0.
void ReadDefinitionQuotedList(std::span<const uint8_t> text, size_t at, std::span<int8_t> cells);

}  // namespace tsumugi
