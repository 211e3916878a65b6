/*
 * Gives the character commands their shared steps: moving a rectangle into or between layer
 * records, picking a slot's picture and mask buffers, decoding a sprite into such a pair, and
 * deciding whether a motion is skipped.
 */
#include "screen/picture_archives.h"
#include "script/commands_background_internal.h"
#include "script/commands_character_internal.h"
#include "state/screen_layout.h"

namespace tsumugi::character {

void SetRect(LayerRecord& record, const Rect& rect) {
  record.x = rect.x;
  record.y = rect.y;
  record.srcX = rect.srcX;
  record.srcY = rect.srcY;
  record.width = rect.width;
  record.height = rect.height;
}

void CopyRect(LayerRecord& to, const LayerRecord& from) {
  // Only the six rectangle fields travel; the target keeps its own state, alpha, speed and
  // imageId.
  SetRect(to, {from.x, from.y, from.srcX, from.srcY, from.width, from.height});
}

PictureBuffer& SlotPicture(int32_t slot) { return slot == 0 ? LayerPictureA : LayerPictureB; }
PictureBuffer& SlotMask(int32_t slot) { return slot == 0 ? LayerPictureAMask : LayerPictureBMask; }

void DecodeSprite(int32_t picture, PictureBuffer& colour, std::vector<uint8_t>& mask) {
  LoadSpritePicture(picture, colour, mask, ScreenWidth, ScreenHeight);
}

bool MotionAtOnce() { return background::EffectsAtOnce() || background::CtrlHeld(); }

}  // namespace tsumugi::character
