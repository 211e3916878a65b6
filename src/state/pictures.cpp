/*
 * Defines the shared picture buffers, empty vectors until they are sized, and computes byte sizes
 * from ScreenWidth and ScreenHeight. The sizes are worked out afresh on each call, so the screen
 * size must be settled before a buffer is allocated from them.
 */
#include "state/pictures.h"

#include "state/screen_layout.h"

namespace tsumugi {

PictureBuffer BackgroundPicture;
PictureBuffer PartsSheet;
PictureBuffer TransitionPicture;
PictureBuffer PartsSheetMask;
PictureBuffer NameSheet;
PictureBuffer NameSheetMask;
std::vector<uint8_t> TransitionMask;
std::vector<uint8_t> TextSheetColor;
PictureBuffer SystemSheet;
PictureBuffer SystemSheetMask;
PictureBuffer LayerPictureA;
PictureBuffer LayerPictureAMask;
PictureBuffer LayerPictureB;
PictureBuffer LayerPictureBMask;
std::vector<uint8_t> TextSheetGlyphs;
std::vector<uint8_t> PictureReadBuffer;
PictureBuffer FrameBuffer;
PictureBuffer RulePicture;
PictureBuffer ConfirmBoxArt;
std::vector<uint8_t> FullScreenReadBuffer;
PictureBuffer GdiPresentSurface;
GdiSurfaceHeaderRecord GdiPresentHeader;

std::array<std::vector<uint8_t>, 8> SpriteExBuffers;
std::vector<uint8_t> FreePartsPicture;
std::vector<uint8_t> FreePartsMask;

std::vector<uint8_t> ObjectPartPicture;
std::vector<uint8_t> ObjectPartMask;

namespace {

// A negative side counts as 0, because cast straight to size_t it would become a huge count.
size_t ScreenPixels() {
  const int w = ScreenWidth > 0 ? ScreenWidth : 0;
  const int h = ScreenHeight > 0 ? ScreenHeight : 0;
  return static_cast<size_t>(w) * static_cast<size_t>(h);
}

}  // namespace

size_t ScreenPictureBytes() { return ScreenPixels() * 3; }

// At 800x600 this is 480000 * 3 + 8 = 1440008 bytes.
size_t PictureBufferBytes() { return ScreenPictureBytes() + 8; }

}  // namespace tsumugi
