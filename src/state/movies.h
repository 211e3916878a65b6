// The movie records the script, the compositor and the saved games share:
// the JPEG-movie background, the select-play state of the movie scripts and
// the temp movie's sound lines and timers.
#pragma once

#include <cstdint>

#include "state/script_position.h"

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

// The select-play state of the movie scripts, which the random movie
// background also uses for its plays and candidates.
struct MovieLoopStateRecord {
  ScriptPosition position;
  int32_t limit;    // random movie: plays per pick
  int32_t counter;  // random movie: plays so far
  int32_t count;    // random movie: number of candidates
  uint8_t active;
};
extern MovieLoopStateRecord MovieLoopState;

// The ambient sound lines of a temp movie and the frame-counted script
// timers that run while it plays.
struct TempMovieStateRecord {
  uint8_t active;
  int32_t scriptIndex;
  int32_t line;
  int32_t waitCounter;
  int32_t waitLength;     // frames
  int32_t loopLimit;      // 0 endless
  int32_t loopCounter;
  int32_t frameInLoop;
  int32_t framesPerLoop;
  ScriptPosition jumpBack;
  int32_t returnFrame;
};
extern TempMovieStateRecord TempMovieState;

// SaveFakePoint's resume point: while set, the saves store its command
// counter and movie index in place of the live ones.
struct FakeSavePointRecord {
  int32_t resumeCounter;
  int32_t set;  // 1 set
  int32_t movieIndex;
};
extern FakeSavePointRecord FakeSavePoint;

// The path of the window movie the next StartMovieEx runs ("snd\\" and the
// script's name), zero-ended.
inline constexpr int kMoviePathBytes = 256;
extern char CurrentMoviePath[kMoviePathBytes];

}  // namespace tsumugi
