#include "script/strings.h"

#include <algorithm>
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
void AppendString200(std::span<char, 200> dst, std::string_view src) { Append(dst, src); }
void AppendString256(std::span<char, 256> dst, std::string_view src) { Append(dst, src); }

}  // namespace tsumugi
