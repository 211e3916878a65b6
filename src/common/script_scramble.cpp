/*
 * The mask follows the file position, so pieces can be processed separately.
 */
#include "common/script_scramble.h"

namespace tsumugi {

void ScriptScramble(std::span<uint8_t> bytes, uint64_t start) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = ScriptScrambleByte(start + i, bytes[i]);
}

}  // namespace tsumugi
