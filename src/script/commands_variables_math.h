// Checked access to the counters and the arithmetic of the variable
// commands, kept free of undefined behaviour: sums and products are taken in
// 64 bits, long-counter results wrap to 32 bits, quotients are guarded.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "state/variables.h"

namespace tsumugi::variables {

inline bool InTable(int32_t index, int count) { return index >= 0 && index < count; }

inline uint8_t* CounterSlot(int32_t index) {
  return InTable(index, kGameCounterCount) ? &GameCounters[index] : nullptr;
}
inline int32_t* LongCounterSlot(int32_t index) {
  return InTable(index, kLongCounterCount) ? &LongCounters[index] : nullptr;
}
inline std::optional<int32_t> CounterValue(int32_t index) {
  if (const uint8_t* slot = CounterSlot(index)) return *slot;
  return std::nullopt;
}
inline std::optional<int32_t> LongCounterValue(int32_t index) {
  if (const int32_t* slot = LongCounterSlot(index)) return *slot;
  return std::nullopt;
}

// The lowest eight bits, also of a negative value.
inline uint8_t LowByte(int64_t value) { return static_cast<uint8_t>(static_cast<uint64_t>(value)); }
// Two's-complement wrap to 32 bits.
inline int32_t Wrap32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
inline uint8_t Saturate255(int64_t value) {
  return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// Integer quotient truncated toward zero; 0 for a divisor of 0. Operands are
// 32-bit values held in 64 bits, so INT_MIN / -1 gives 2^31 and wraps later.
inline int64_t Quotient(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

// The four operations of SubCount and its long twins: 0 +, 1 -, 2 x, any
// other value the quotient.
inline int64_t Operate(int64_t a, int64_t b, int32_t operation) {
  switch (operation) {
    case 0:
      return a + b;
    case 1:
      return a - b;
    case 2:
      return a * b;
    default:
      return Quotient(a, b);
  }
}

// a x 100 / b, raised to 1 when a is positive and the quotient is 0 (a
// divisor of 0 gives 0, not raised).
inline int64_t Percentage(int64_t a, int64_t b) {
  if (b == 0) return 0;
  const int64_t q = a * 100 / b;
  return a > 0 && q == 0 ? 1 : q;
}

// Number of non-zero entries of an extras row between first and last, both
// included; 0 when first > last. Entries outside the row count as locked.
inline int32_t CountUnlocked(int32_t row, int32_t first, int32_t last) {
  if (!InTable(row, kOmakeRows) || first > last) return 0;
  const int32_t from = first < 0 ? 0 : first;
  const int32_t to = last >= kOmakeEntries ? kOmakeEntries - 1 : last;
  int32_t count = 0;
  for (int32_t entry = from; entry <= to; ++entry)
    if (OmakeTable[row][entry] != 0) ++count;
  return count;
}

}  // namespace tsumugi::variables
