/*
 * Splits one script command into a name, integers and strings in a single forward pass. Integers
 * and strings fill separate slots, each kind with its own counter. Whatever was read before the
 * text ran out stays in args, so a caller has to look at `complete` before using it. To read on, a
 * caller can pass the returned `end` as the next `pos`.
 */
#include "script/tokenizer.h"

#include <cstring>

namespace tsumugi {
namespace {

size_t FindByte(std::span<const uint8_t> text, size_t pos, uint8_t c) {
  // Not found is reported as the text's size, so a start at or past the end needs no check by the
  // caller.
  if (pos >= text.size()) return text.size();
  const void* hit = std::memchr(text.data() + pos, c, text.size() - pos);
  if (hit == nullptr) return text.size();
  return static_cast<size_t>(static_cast<const uint8_t*>(hit) - text.data());
}

}  // namespace

TokenizedCommand TokenizeScriptCommand(std::span<const uint8_t> text, size_t pos,
                                       ScriptCommandArgs& args) {
  std::memset(&args, 0, sizeof args);
  const size_t size = text.size();
  const uint8_t* bytes = text.data();

  const size_t percent = FindByte(text, pos, '%');
  if (percent >= size) return {size, false, 0, size};

  const size_t open = FindByte(text, percent + 1, '(');
  const size_t fullName = open - (percent + 1);
  const size_t nameLength = fullName < kCommandNameSize - 1 ? fullName : kCommandNameSize - 1;
  std::memcpy(args.name, bytes + percent + 1, nameLength);
  if (open >= size) return {size, false, nameLength, percent};

  // Accumulated unsigned: a long run of digits wraps instead of overflowing.
  uint32_t slots[kCommandIntSlots] = {};
  size_t slot = 0;
  size_t stringSlot = 0;
  bool negative = false;
  size_t at = open + 1;
  while (at < size) {
    const uint8_t b = bytes[at];
    if (b == ';') break;
    if (b >= '0' && b <= '9') {
      if (slot < kCommandIntSlots) slots[slot] = slots[slot] * 10u + static_cast<uint32_t>(b - '0');
    } else if (b == ',') {
      if (slot < kCommandIntSlots) {
        if (negative && slots[slot] != 0) slots[slot] = 0u - slots[slot];
        ++slot;
      }
      negative = false;
    } else if (b == '-') {
      // The minus itself moves to the next slot, on top of the comma before it: "(5,-3,7)" gives
      // 5, 0, -3, 7. The sign is applied only when a later comma closes the number.
      if (slot < kCommandIntSlots) ++slot;
      negative = true;
    } else if (b == '"') {
      const size_t first = at + 1;
      const size_t close = FindByte(text, first, '"');
      if (stringSlot < kCommandStringSlots) {
        const size_t length = close - first;
        // The zeroing of args at the start supplies the closing zero, since at most one byte less
        // than the slot is copied.
        std::memcpy(args.s[stringSlot], bytes + first,
                    length < kCommandStringSize - 1 ? length : kCommandStringSize - 1);
        ++stringSlot;
      }
      if (close >= size) {
        at = size;
        break;
      }
      // The byte after the closing quote is passed over unread.
      at = close + 2;
      continue;
    }
    ++at;
  }
  for (size_t k = 0; k < kCommandIntSlots; ++k) args.i[k] = static_cast<int32_t>(slots[k]);
  if (at >= size) return {size, false, nameLength, percent};
  return {at, true, nameLength, percent};
}

}  // namespace tsumugi
