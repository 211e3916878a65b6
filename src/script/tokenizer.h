// The interpreter's reading of one command: the '%', the name up to '(', the
// arguments up to the ';' that is not inside a quoted string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "script/script_command.h"

namespace tsumugi {

struct TokenizedCommand {
  // Offset of the command's ';' when complete, else the end of the text.
  size_t end = 0;
  // False when the text ended before the '%', the '(' or the ';'.
  bool complete = false;
  // Bytes of the name kept in args.name (a NUL among them is part of the
  // name, so such a name equals no command).
  size_t nameLength = 0;
  // Offset of the command's '%'; the end of the text when none was left.
  size_t percent = 0;
};

// Reads the command of the first '%' at or after pos into args, which is
// zeroed first. Argument rules, byte by byte after '(':
//   digit  the current integer slot = slot * 10 + digit (32-bit, wrapping)
//   ','    a non-zero current slot takes the pending sign; next slot, sign +
//   '-'    next slot, sign -
//   '"'    the bytes up to the next '"' fill the current string slot, the
//          next string slot becomes current, and the byte after the closing
//          '"' is passed over unread
//   other  ignored
// Beyond ten integers, six strings, 199 string bytes and 63 name bytes the
// rest is dropped. Nothing is read beyond the text.
TokenizedCommand TokenizeScriptCommand(std::span<const uint8_t> text, size_t pos,
                                       ScriptCommandArgs& args);

}  // namespace tsumugi
