#include "state/movies.h"

namespace tsumugi {

uint8_t JpegBackgroundState[kJpegBackgroundStateBytes] = {};
MovieLoopStateRecord MovieLoopState{};
TempMovieStateRecord TempMovieState{};
FakeSavePointRecord FakeSavePoint{};

}  // namespace tsumugi
