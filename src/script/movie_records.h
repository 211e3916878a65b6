// The script state of the JPEG-movie background (kept whole in saved games).
#pragma once

#include <cstdint>

namespace tsumugi {

// 100 bytes: byte 0 the kind, bytes 1-2 and 3-4 the candidate count and the
// plays per pick of the random movie, bytes 10-29 ten candidate movie
// indices (high byte, low byte), bytes 48-95 the container name, bytes 96-99
// the movie index opened last.
inline constexpr int kJpegBackgroundStateBytes = 100;
inline constexpr int kJpegBackgroundCandidatesAt = 10;
inline constexpr int kJpegBackgroundCandidateSlots = 10;
inline constexpr int kJpegBackgroundNameAt = 48;
inline constexpr int kJpegBackgroundNameBytes = 48;
extern uint8_t JpegBackgroundState[kJpegBackgroundStateBytes];

}  // namespace tsumugi
