// The in-text markup of messages (TextMarkup) and what the text rasteriser
// records of it for the reveal: the cells of the wait points ("/w") and of
// the recorded line starts ("/r") of the last rendered text. An entry of 0 is
// no entry; entries past those written keep older values.
#pragma once

#include <cstdint>

namespace tsumugi {

// Markup codes are '/' and one of these bytes; any other byte after '/' is
// skipped. A full-width space (0x81 0x40) is read as "/s".
inline constexpr char kMarkupLead = '/';
inline constexpr char kMarkupLineBreak = 'r';
inline constexpr char kMarkupEmptyCell = 's';
inline constexpr char kMarkupWaitPoint = 'w';

inline constexpr int kTextWaitPoints = 10;
inline constexpr int kTextLineStarts = 5;
extern int32_t TextWaitPoints[kTextWaitPoints];
extern int32_t TextLineStarts[kTextLineStarts];

}  // namespace tsumugi
