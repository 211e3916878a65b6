/*
 * Finds commands of the form %name(arguments); in raw script bytes, forwards or backwards.
 * ReadCommandAt and FindCommandBefore each locate a '%' and hand it to ParseCommand, which fills a
 * ScannedCommand and marks one cut off by the end of the text as incomplete. No state is kept
 * between calls.
 */
#include "script/script_scan.h"

#include "common/byte_scan.h"

namespace tsumugi {
namespace {

// Reads the name and arguments of the command whose '%' is at `percent`.
ScannedCommand ParseCommand(std::span<const uint8_t> text, size_t percent, ScanArgs rule) {
  ScannedCommand command;
  command.percent = percent;
  size_t pos = percent + 1;
  // Bytes past kScanNameMax are dropped but still passed over, up to the '('.
  while (pos < text.size() && text[pos] != '(') {
    if (command.name.size() < kScanNameMax) command.name.push_back(static_cast<char>(text[pos]));
    ++pos;
  }
  if (pos >= text.size()) {
    command.end = text.size();
    return command;
  }
  ++pos;  // past '('

  // Digits accumulate in unsigned arithmetic: a long digit run wraps instead
  // of overflowing.
  std::array<uint32_t, kScanIntSlots> slots{};
  size_t slot = 0;
  size_t stringSlot = 0;
  bool negative = false;
  while (pos < text.size() && text[pos] != ';') {
    const uint8_t b = text[pos];
    if (b >= '0' && b <= '9') {
      // The digits of 12 build up as 1, then 1 * 10 + 2. Values past the tenth slot are dropped.
      if (slot < kScanIntSlots) slots[slot] = slots[slot] * 10u + (b - '0');
    } else if (b == ',') {
      if (rule == ScanArgs::Signed && negative && slot < kScanIntSlots && slots[slot] != 0)
        slots[slot] = 0u - slots[slot];
      ++slot;
      negative = false;
    } else if (b == '-' && rule == ScanArgs::Signed) {
      // The sign itself moves to the next slot: 5,-3, fills 5, 0, -3. The ',' after the digits is
      // what applies it.
      ++slot;
      negative = true;
    } else if (b == '"' && rule == ScanArgs::Plain) {
      // Quoted bytes are consumed here, so a ';' or ',' among them neither ends the command nor
      // changes the slot.
      ++pos;
      std::string value;
      while (pos < text.size() && text[pos] != '"') {
        if (value.size() < kScanStringMax) value.push_back(static_cast<char>(text[pos]));
        ++pos;
      }
      if (stringSlot < kScanStringSlots) command.strings[stringSlot] = std::move(value);
      ++stringSlot;
      if (pos >= text.size()) break;
    }
    ++pos;
  }
  for (size_t i = 0; i < kScanIntSlots; ++i) command.ints[i] = static_cast<int32_t>(slots[i]);
  command.end = pos < text.size() ? pos : text.size();
  command.complete = pos < text.size();
  return command;
}

}  // namespace

std::optional<ScannedCommand> ReadCommandAt(std::span<const uint8_t> text, size_t pos,
                                            ScanArgs rule) {
  const size_t percent = FindByteForward(text, pos, '%');
  if (percent >= text.size()) return std::nullopt;
  return ParseCommand(text, percent, rule);
}

std::optional<ScannedCommand> FindCommandBefore(std::span<const uint8_t> text, size_t pos,
                                                std::string_view name, ScanArgs rule) {
  if (text.empty()) return std::nullopt;
  size_t at = pos < text.size() ? pos : text.size() - 1;
  for (;;) {
    while (text[at] != '%') {
      if (at == 0) return std::nullopt;
      --at;
    }
    // Compare the name before parsing the arguments: most commands differ.
    size_t p = at + 1;
    size_t matched = 0;
    while (p < text.size() && text[p] != '(' && matched <= name.size()) {
      if (matched == name.size() || static_cast<char>(text[p]) != name[matched]) {
        // One more than the full length marks a mismatch, so a differing or longer name fails the
        // test after the loop.
        matched = name.size() + 1;
        break;
      }
      ++matched;
      ++p;
    }
    if (matched == name.size() && p < text.size() && text[p] == '(')
      return ParseCommand(text, at, rule);
    // Checked before the step back, since the unsigned offset would wrap below 0.
    if (at == 0) return std::nullopt;
    --at;
  }
}

}  // namespace tsumugi
