// What the text rasteriser records of the markup of the last rendered text:
// the cells of its wait points ("/w") and of its recorded line starts ("/r").
// An entry of 0 is no entry.
#pragma once

#include <cstdint>

namespace tsumugi {

inline constexpr int kTextWaitPoints = 10;
inline constexpr int kTextLineStarts = 5;
extern int32_t TextWaitPoints[kTextWaitPoints];
extern int32_t TextLineStarts[kTextLineStarts];

}  // namespace tsumugi
