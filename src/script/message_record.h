// The message text as the reveal times it (the message records and the text
// position of SetFontPosition are in state/messages.h).
#pragma once

#include <cstdint>
#include <span>

#include "state/messages.h"

namespace tsumugi {

// The message text as the reveal times it: "/s" as a full-width space and
// every "/r" padded with full-width spaces to the end of its 27-cell line, so
// that the time of the empty cells after a line break can be passed over.
inline constexpr int kRevealTextBytes = 512;
extern char RevealText[kRevealTextBytes];
// Builds RevealText from a zero-ended text of at most `text.size()` bytes;
// output beyond the 512 bytes is dropped.
void BuildRevealText(std::span<const char> text);

}  // namespace tsumugi
