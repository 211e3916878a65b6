/*
 * Defines the zero-filled byte block that holds the JPEG-movie background's state.
 */
#include "script/movie_records.h"

namespace tsumugi {

uint8_t JpegBackgroundState[kJpegBackgroundStateBytes] = {};

}  // namespace tsumugi
