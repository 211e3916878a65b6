// The speaker's name drawn on a plate picture instead of a cell of the
// interface sheet.
#pragma once

#include <cstdint>

#include "state/messages.h"
#include "state/pictures.h"

namespace tsumugi {

extern int32_t NamePlateWidth;   // 256 unless SetNameSystem says otherwise
extern int32_t NamePlateHeight;  // 32
extern int32_t NamePlateX;
extern int32_t NamePlateY;       // 0: LayerNameWindow's y
// NamePlateWidth x NamePlateHeight pictures (bottom-up) and their masks.
extern PictureBuffer NamePlateBase;
extern PictureBuffer NamePlateBaseMask;
extern PictureBuffer NamePlateName;
extern PictureBuffer NamePlateNameMask;

// The largest plate side EnableNamePlate accepts.
inline constexpr int kMaxNamePlateSide = 4096;

// on = 0 clears NamePlateEnabled and nothing else. Otherwise w 0 becomes 256,
// h 0 becomes 32, y 0 becomes 435; the geometry is kept, the four buffers
// are made anew and entry 0 (the plate) is loaded into NamePlateBase. False,
// with nothing changed, for a side outside 1..kMaxNamePlateSide.
bool EnableNamePlate(int on, int w, int h, int x, int y);
// Item `entry` of the plate archive decoded as a NamePlateWidth x
// NamePlateHeight Rle32Picture into colour and mask, under RenderLock. A
// missing archive is reported (MissingNamePlateArchive); a bad item leaves
// the pictures as they were. True when decoded.
bool LoadNamePlatePicture(int entry, PictureBuffer& colour, PictureBuffer& mask);
// The speaker's name picture into NamePlateName, unless keep is set. True.
bool SetNameImage(int index, int keep);
// Every pixel of the plate's colour picture becomes c0, c1, c2 (buffer
// order); its mask keeps the plate's shape. True.
bool FillNamePlate(uint8_t c0, uint8_t c1, uint8_t c2);
// Frees the four plate pictures (shutdown).
void FreeNamePlate();

// The plate at `alpha`, then the speaker's name at LayerNameWindow's alpha,
// into `frame` (a screen-size picture). The plate's top row is not drawn.
bool DrawNamePlate(PictureBuffer& frame, int alpha);

}  // namespace tsumugi
