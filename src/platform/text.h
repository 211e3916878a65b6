// CP932 (Shift-JIS as Windows writes it) <-> UTF-8 at the platform boundary.
#pragma once

#include <string>
#include <string_view>

namespace tsumugi {

// Bytes that do not convert are replaced by '?' so that a broken string still
// shows something.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace tsumugi
