/*
 * Fits text of any length into fixed-size character fields. The plain copies and the appends share
 * one writer, which cuts at the room left and sets the closing zero, so they differ only in where
 * writing starts. The CP932 copy works on its own, since it must measure whole characters before
 * it cuts. Callers get no sign that text was cut.
 */
#include "script/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tsumugi {
namespace {

std::string_view UpToZero(std::string_view s) {
  const size_t zero = s.find('\0');
  return zero == std::string_view::npos ? s : s.substr(0, zero);
}

// Writes src at `from` and ends the field with a zero.
void PutAt(std::span<char> dst, size_t from, std::string_view src) {
  if (dst.empty()) return;
  // One byte is held back for the zero: starting at 150 in a 200-byte field leaves 199 - 150 = 49.
  // `from` must lie inside the field, because the zero is written even when no room is left.
  const size_t room = dst.size() - 1 - std::min(from, dst.size() - 1);
  const std::string_view text = UpToZero(src);
  const size_t n = std::min(room, text.size());
  std::memcpy(dst.data() + from, text.data(), n);
  dst[from + n] = '\0';
}

void Append(std::span<char> dst, std::string_view src) {
  // A field without its zero counts as full.
  const size_t length = std::min(FieldText(dst).size(), dst.size() - 1);
  PutAt(dst, length, src);
}

}  // namespace

std::string_view FieldText(std::span<const char> field) {
  return UpToZero(std::string_view(field.data(), field.size()));
}

void CopyString512(std::span<char, 512> dst, std::string_view src) { PutAt(dst, 0, src); }
void CopyString256(std::span<char, 256> dst, std::string_view src) { PutAt(dst, 0, src); }
void CopyString200(std::span<char, 200> dst, std::string_view src) { PutAt(dst, 0, src); }
void CopyString100(std::span<char, 100> dst, std::string_view src) { PutAt(dst, 0, src); }
void CopyString48(std::span<char, 48> dst, std::string_view src) { PutAt(dst, 0, src); }

void CopyCp932String(std::span<char> dst, std::string_view src) {
  if (dst.empty()) return;
  const std::string_view text = UpToZero(src);
  const size_t room = dst.size() - 1;
  size_t kept = 0;
  while (kept < text.size()) {
    const auto lead = static_cast<uint8_t>(text[kept]);
    // Bytes 0xa1 to 0xdf count as 1, being single-byte katakana in CP932. With 4 bytes of room,
    // three letters and a two-byte character keep 3, as 3 + 2 exceeds 4.
    const size_t length = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc) ? 2 : 1;
    // A lead byte whose second byte is missing is no character either.
    if (kept + length > room || kept + length > text.size()) break;
    kept += length;
  }
  std::memset(dst.data(), 0, dst.size());
  std::memcpy(dst.data(), text.data(), kept);
}
void AppendString200(std::span<char, 200> dst, std::string_view src) { Append(dst, src); }
void AppendString256(std::span<char, 256> dst, std::string_view src) { Append(dst, src); }

}  // namespace tsumugi
