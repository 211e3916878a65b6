// JPEG movies: full-screen JPEG frames back to back in a movie container,
// decoded one per composed frame into the scene's background.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tsumugi {

// Opens movie `index` of the container `fileName`. False when nothing was
// opened.
bool OpenJpegMovie(int32_t index, std::string_view fileName);
// Decodes frame n of the open movie into the bottom-up screen picture `dst`
// and returns the next frame number (0 after the last frame, and 0 when no
// movie is open).
int32_t DecodeJpegFrame(std::span<uint8_t> dst, int32_t n);
bool IsJpegMovieOpen();

}  // namespace tsumugi
