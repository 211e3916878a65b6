// The name lists data01.lst and data05.lst: one picture name per line, lines
// ended by '\n' alone (a '\r' before it stays part of the name).
#pragma once

#include <string_view>

namespace tsumugi {

inline constexpr char kCharacterNameList[] = "data01.lst";
inline constexpr char kPartsNameList[] = "data05.lst";
// Lines 0-100 are compared; a name further down is not found.
inline constexpr int kNameListLines = 101;
inline constexpr size_t kNameListLineMax = 255;

// base + the 0-based number of the first line equal to name, or -1 (no such
// line among the compared ones, or the list cannot be opened).
int FindNameInList(std::string_view name, std::string_view listFile, int base);

}  // namespace tsumugi
