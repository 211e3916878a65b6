// The scramble of the scenario and definition archives: byte i of the file is
// XORed with the complement of the low eight bits of i. The same call undoes it.
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

inline uint8_t ScriptScrambleByte(uint64_t position, uint8_t value) {
  return static_cast<uint8_t>(value ^ (255 - (position & 0xff)));
}

// Applies the scramble in place to bytes that start at file position `start`.
void ScriptScramble(std::span<uint8_t> bytes, uint64_t start = 0);

}  // namespace tsumugi
