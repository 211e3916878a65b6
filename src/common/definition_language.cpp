/*
 * Reads commands one at a time by moving a position that the caller keeps between calls. Each step
 * skips free text to '%', collects the name, then hands over to the argument reader, which
 * consumes everything through ';'. The quoted-list reader is separate and takes its position by
 * value, so it does not move the caller's.
 */
#include "common/definition_language.h"

#include <algorithm>
#include <cstdlib>

namespace tsumugi {
namespace {

constexpr size_t kQuotedCellChars = 3;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The argument list after '(' up to its ';'. False when the text ends first.
bool ReadArguments(std::span<const uint8_t> text, size_t& at, int slots,
                   DefinitionCommand& command) {
  // Unsigned, so an overlong number wraps instead of overflowing a signed integer.
  uint32_t values[kMaxDefinitionSlots] = {};
  int slot = 0;
  while (at < text.size()) {
    const uint8_t c = text[at++];
    if (c == ';') {
      for (int i = 0; i < slots; ++i) command.args[i] = static_cast<int32_t>(values[i]);
      return true;
    }
    if (IsDigit(c)) {
      if (slot < slots) values[slot] = values[slot] * 10u + static_cast<uint32_t>(c - '0');
    } else if (c == ',') {
      // The slot stops at the slot count, where the digit branch drops what follows.
      if (slot < slots) ++slot;
    }
  }
  return false;
}

}  // namespace

DefinitionStep ReadDefinitionCommand(std::span<const uint8_t> text, size_t& at, int slots,
                                     DefinitionNameEnd nameEnd, DefinitionCommand& command) {
  command = DefinitionCommand{};
  slots = std::clamp(slots, 1, kMaxDefinitionSlots);
  const size_t size = text.size();
  // A '$' ends the script only here; inside a name or an argument list it is an ordinary
  // character.
  for (; at < size && text[at] != '%'; ++at)
    if (text[at] == '$') return DefinitionStep::End;
  if (at >= size) return DefinitionStep::End;
  ++at;
  for (; at < size; ++at) {
    const uint8_t c = text[at];
    if (c == '(' || (c == ';' && nameEnd == DefinitionNameEnd::ParenOrSemicolon)) break;
    // Leaves room for the closing zero; characters past 255 are skipped but still consumed.
    if (command.nameLength + 1 < kDefinitionNameBytes)
      command.name[command.nameLength++] = static_cast<char>(c);
  }
  if (at >= size) return DefinitionStep::End;
  // Steps over the delimiter; a ';' here means a command without arguments, whose slots stay zero.
  if (text[at++] == ';') return DefinitionStep::Command;
  if (!ReadArguments(text, at, slots, command)) {
    at = size;
    return DefinitionStep::End;
  }
  return DefinitionStep::Command;
}

DefinitionStep NextDefinitionCommand(ScreenDefinition& definition, int slots,
                                     DefinitionCommand& command) {
  return ReadDefinitionCommand(definition.bytes(), definition.position, slots,
                               DefinitionNameEnd::Paren, command);
}

void ReadDefinitionQuotedList(std::span<const uint8_t> text, size_t at, std::span<int8_t> cells) {
  const size_t end = text.size();
  while (at < end && text[at] != '%') ++at;
  while (at < end && text[at] != '(') ++at;
  while (at < end && text[at] != '"' && text[at] != ';') ++at;
  // A ';' before any quote means there is no list, and the cells keep their values.
  if (at >= end || text[at] != '"') return;
  ++at;
  for (int8_t& cell : cells) {
    char digits[kQuotedCellChars + 1] = {};
    size_t kept = 0;
    while (at < end && text[at] != ',' && text[at] != '"' && text[at] != ';') {
      // Extra characters are consumed without being kept, so "1234" reads as 123.
      if (kept < kQuotedCellChars) digits[kept++] = static_cast<char>(text[at]);
      ++at;
    }
    // Three characters at most: atoi stays far inside its range.
    cell = static_cast<int8_t>(static_cast<uint8_t>(std::atoi(digits) & 0xff));
    // A closing quote, a ';' or the end of the text stops the list after the current cell is
    // stored.
    if (at >= end || text[at] != ',') return;
    ++at;
  }
}

}  // namespace tsumugi
