#include "media/jpeg_movie.h"

namespace tsumugi {

// The container reader and the frame decoder come with the movie playback.
// Until then no movie is ever open: opening reports that nothing was opened,
// and decoding draws nothing and reports the wrap to frame 0, as it does for
// a closed movie.

bool OpenJpegMovie(int32_t /*index*/, std::string_view /*fileName*/) { return false; }

int32_t DecodeJpegFrame(std::span<uint8_t> /*dst*/, int32_t /*n*/) { return 0; }

bool IsJpegMovieOpen() { return false; }

}  // namespace tsumugi
