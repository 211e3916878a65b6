// The two passes over a whole frame between the compositor and the hand-off:
// keeping a copy of the frame (and learning whether it changed), and turning
// the bottom-up 24-bit picture into the top-down XRGB8888 one the device
// takes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tsumugi {

// Makes `kept` a copy of `frame`; false when it already was one. Costs about
// a memcpy either way: only the parts that differ are written.
bool KeepFrameCopy(std::span<const uint8_t> frame, std::vector<uint8_t>& kept);

// Pixel (x, y) of the w x h bottom-up frame (bytes B, G, R) becomes pixel
// y * w + x of `out` as B, G, R, 255. Does nothing unless the frame holds
// w * h * 3 bytes and `out` w * h pixels.
void ConvertFrameToXrgb(std::span<const uint8_t> frame, std::span<uint32_t> out, int w, int h);

}  // namespace tsumugi
