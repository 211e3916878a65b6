// The message text as the reveal times it, and the text position of
// SetFontPosition (the message records are in state/messages.h).
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

// The message text as the reveal times it: "/s" as a full-width space and
// every "/r" padded with full-width spaces to the end of its 27-cell line, so
// that the time of the empty cells after a line break can be passed over.
inline constexpr int kRevealTextBytes = 512;
extern char RevealText[kRevealTextBytes];
// Builds RevealText from a zero-ended text of at most `text.size()` bytes;
// output beyond the 512 bytes is dropped.
void BuildRevealText(std::span<const char> text);

// The text position of SetFontPosition, kept in saved games; the window
// erase commands clear its set byte.
struct FontPositionRecord {
  uint8_t set;
  int32_t x;
  int32_t y;
};
extern FontPositionRecord FontPosition;

}  // namespace tsumugi
