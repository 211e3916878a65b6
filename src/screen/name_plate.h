// The speaker's name drawn on a plate picture instead of a cell of the
// interface sheet.
#pragma once

#include <cstdint>

#include "screen/buffers.h"

namespace tsumugi {

// While set, the name window is drawn from the plates.
extern uint8_t NamePlateEnabled;
extern int32_t NamePlateWidth;   // 256 unless SetNameSystem says otherwise
extern int32_t NamePlateHeight;  // 32
extern int32_t NamePlateX;
extern int32_t NamePlateY;       // 0: LayerNameWindow's y
// NamePlateWidth x NamePlateHeight pictures (bottom-up) and their masks.
extern PictureBuffer NamePlateBase;
extern PictureBuffer NamePlateBaseMask;
extern PictureBuffer NamePlateName;
extern PictureBuffer NamePlateNameMask;

// The plate at `alpha`, then the speaker's name at LayerNameWindow's alpha,
// into `frame` (a screen-size picture). The plate's top row is not drawn.
bool DrawNamePlate(PictureBuffer& frame, int alpha);

}  // namespace tsumugi
