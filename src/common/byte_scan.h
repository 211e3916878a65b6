// Forward scans over script and definition bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tsumugi {

// Offset of the first byte c at or after pos; text.size() when there is none.
size_t FindByteForward(std::span<const uint8_t> text, size_t pos, uint8_t c);

}  // namespace tsumugi
