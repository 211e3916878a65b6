// The state a choice command leaves for the input, the per-frame updates
// and the compositor.
#pragma once

#include <cstdint>

namespace tsumugi {

// The time gauge of a text choice with a limit.
struct ChoiceTimerRecord {
  uint32_t start;      // ms
  int32_t limit;       // ms
  int32_t msPerPixel;  // limit / 488
  int32_t phase;       // ChoiceTimerCounting, ChoiceTimerRunningOut, 0 off
  int32_t digit;       // the end animation's step 0-9
};
inline constexpr int32_t ChoiceTimerCounting = 0x1;
inline constexpr int32_t ChoiceTimerRunningOut = 0x2;
extern ChoiceTimerRecord ChoiceTimer;

// The option the arrow keys last moved the pointer to; -1 none.
extern int32_t ChoiceKeyIndex;

// The countdown of a timed button choice: MenuObject 4 counts, 5 is the
// picture shown once time is up. The phase is object 4's kind.
inline constexpr int kCountdownObject = 4;
inline constexpr int kCountdownTimeoutObject = 5;
inline constexpr int32_t CountdownCounting = 1;
inline constexpr int32_t CountdownTimeoutHandled = 2;
inline constexpr int32_t CountdownSlideOut = 4;
inline constexpr int32_t CountdownRanOut = 16;

}  // namespace tsumugi
