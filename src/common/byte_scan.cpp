/*
 * Linear scan; a start position past the end also yields the size.
 */
#include "common/byte_scan.h"

namespace tsumugi {

size_t FindByteForward(std::span<const uint8_t> text, size_t pos, uint8_t c) {
  for (; pos < text.size(); ++pos)
    if (text[pos] == c) return pos;
  return text.size();
}

}  // namespace tsumugi
