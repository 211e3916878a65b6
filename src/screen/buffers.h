// Making and freeing the screen buffers of state/pictures.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/pictures.h"

namespace tsumugi {

// `bytes` zero bytes in a buffer of its own. A large one is placed on
// transparent huge pages where the system has them (madvise mode included);
// elsewhere it is an ordinary allocation. Its capacity may be far larger
// than `bytes` (address space only; pages never written take no memory).
void AllocatePicture(std::vector<uint8_t>& buffer, size_t bytes);

// The screen pictures of the screen size, the text sheets, the slide show's
// buffer, the snapshot surface and the confirmation box's picture, as
// start-up makes them (CreateScreenBuffers adds the render thread and loads
// the box's art); the layout values of the screen width with them.
void AllocateScreenBuffers();
// Starts making the large screen pictures on a thread of their own, so that
// their page faults overlap the rest of start-up; AllocateScreenBuffers then
// waits for them instead of making them. The screen size must be final, and
// nothing may touch those buffers until AllocateScreenBuffers returns.
void PrepareScreenBuffers();
// Waits for a preparation still running (its buffers stay made); false when
// none was started. Every way out of start-up after a preparation passes
// here or through AllocateScreenBuffers.
bool AwaitPreparedScreenBuffers();
// Everything AllocateScreenBuffers and the script commands made, once the
// render thread has stopped (the slide-show decoder is joined first).
void FreeScreenBuffers();
bool AllocateSpriteBuffers();
// False (and the old pair kept) when w or h is not 1..kMaxFreePartsSide.
bool AllocateFreePartsBuffers(int w, int h);
void ClearFrameHead();

}  // namespace tsumugi
