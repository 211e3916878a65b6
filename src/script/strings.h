// Bounded copies into the fixed text fields of the game's records. The
// source ends at its first zero byte or at the end of the view; the field
// always ends with a zero (at most N - 1 characters are kept).
#pragma once

#include <span>
#include <string_view>

namespace tsumugi {

void CopyString512(std::span<char, 512> dst, std::string_view src);
void CopyString256(std::span<char, 256> dst, std::string_view src);
void CopyString200(std::span<char, 200> dst, std::string_view src);
void CopyString100(std::span<char, 100> dst, std::string_view src);
void CopyString48(std::span<char, 48> dst, std::string_view src);
// A CP932 text into the field, cut before a two-byte character that would
// not fit whole; the rest of the field is zeroed.
void CopyCp932String(std::span<char> dst, std::string_view src);
// Appends to the zero-ended text already in the field.
void AppendString200(std::span<char, 200> dst, std::string_view src);
void AppendString256(std::span<char, 256> dst, std::string_view src);

// The text of a field up to its first zero (the whole field when none).
std::string_view FieldText(std::span<const char> field);

}  // namespace tsumugi
