// The pieces the box's operations share.
#pragma once

#include <cstdint>

#include "state/pictures.h"

namespace tsumugi::confirm {

// Copies a w x h rectangle (y counted from the top) between two pictures of
// the screen size, byte for byte. The part outside either picture is left
// out, so no copy leaves its buffer on a smaller screen or with a short art.
void CopyScreenRect(PictureBuffer& dst, int dstX, int dstY, const PictureBuffer& src, int srcX,
                    int srcY, int w, int h);
// The FrameBuffer into the backup picture, with the box frame and the
// question of `kind` pasted over it.
void FreezeScreenWithBox(int32_t kind);
// The box closes: no kind, and the mode kept before it is back in place.
void CloseConfirmState();

}  // namespace tsumugi::confirm
