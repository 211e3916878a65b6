/*
 * Defines the movie records as plain shared globals, all zero until a caller fills them.
 */
#include "state/movies.h"

namespace tsumugi {

uint8_t JpegBackgroundState[kJpegBackgroundStateBytes] = {};
MovieLoopStateRecord MovieLoopState{};
TempMovieStateRecord TempMovieState{};
FakeSavePointRecord FakeSavePoint{};
char CurrentMoviePath[kMoviePathBytes] = {};

}  // namespace tsumugi
