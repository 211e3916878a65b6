// Pieces shared by the files of the character commands.
#pragma once

#include <cstdint>

#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi::character {

// A rectangle as the commands hand it to a record.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t srcX = 0;
  int32_t srcY = 0;
  int32_t width = 0;
  int32_t height = 0;
};
void SetRect(LayerRecord& record, const Rect& rect);
void CopyRect(LayerRecord& to, const LayerRecord& from);

// Slots 0 and 1 of the character layers (records 3 and 4).
inline bool IsCharacterSlot(int32_t slot) { return slot == 0 || slot == 1; }
// Slots 0-2 of the motions and of the character mode.
inline bool IsThreeSlot(int32_t slot) { return slot >= 0 && slot <= 2; }

// Slot 0 draws from LayerPictureA, every other slot from LayerPictureB.
PictureBuffer& SlotPicture(int32_t slot);
PictureBuffer& SlotMask(int32_t slot);
// A sprite picture decoded at screen size.
void DecodeSprite(int32_t picture, PictureBuffer& colour, std::vector<uint8_t>& mask);

// The motions' quick path: EffectFlag, Ctrl held or SkipMode.
bool MotionAtOnce();

}  // namespace tsumugi::character
