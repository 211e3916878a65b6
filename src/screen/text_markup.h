// The in-text markup of messages (TextMarkup); what the text rasteriser
// records of it for the reveal is in state/messages.h.
#pragma once

#include <cstdint>

namespace tsumugi {

// Markup codes are '/' and one of these bytes; any other byte after '/' is
// skipped. A full-width space (0x81 0x40) is read as "/s".
inline constexpr char kMarkupLead = '/';
inline constexpr char kMarkupLineBreak = 'r';
inline constexpr char kMarkupEmptyCell = 's';
inline constexpr char kMarkupWaitPoint = 'w';

}  // namespace tsumugi
