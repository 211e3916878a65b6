// The screen buffers: pictures of the screen size (24-bit B, G, R, rows from
// the bottom up, W*H*3 bytes plus 8 spare bytes), allocated once at start-up
// and shared by the compositor, the script commands and the system screens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tsumugi {

using PictureBuffer = std::vector<uint8_t>;

extern PictureBuffer BackgroundPicture;
extern PictureBuffer PartsSheet;
extern PictureBuffer TransitionPicture;
extern PictureBuffer PartsSheetMask;
extern PictureBuffer NameSheet;
extern PictureBuffer NameSheetMask;
extern std::vector<uint8_t> TransitionMask;  // W*H*4 + 10000
extern std::vector<uint8_t> TextSheetColor;  // 880 x 160, 422,408 bytes
extern PictureBuffer SystemSheet;
extern PictureBuffer SystemSheetMask;
extern PictureBuffer LayerPictureA;
extern PictureBuffer LayerPictureAMask;
extern PictureBuffer LayerPictureB;
extern PictureBuffer LayerPictureBMask;
extern std::vector<uint8_t> TextSheetGlyphs;      // 880 x 160, 422,408 bytes
extern std::vector<uint8_t> PictureReadBuffer;    // W*H*4 + 10000
extern PictureBuffer FrameBuffer;
extern PictureBuffer RulePicture;
extern PictureBuffer ConfirmBoxArt;
extern std::vector<uint8_t> FullScreenReadBuffer;  // 1,920,000, from the first full-screen load
// The snapshot surface of the save thumbnails (a bottom-up 24-bit W x H picture).
extern PictureBuffer GdiPresentSurface;
// What the surface says of itself: a 40-byte bitmap header's fields.
struct GdiSurfaceHeaderRecord {
  uint32_t headerSize = 0;  // 40
  int32_t width = 0;
  int32_t height = 0;       // positive: rows from the bottom up
  uint16_t planes = 0;      // 1
  uint16_t bitCount = 0;    // 24
  uint32_t compression = 0; // uncompressed
};
extern GdiSurfaceHeaderRecord GdiPresentHeader;

// The eight buffers of SetSpriteEx (made by the script command; nothing reads
// them) and the free-parts picture and mask of CreateFreeSpace.
inline constexpr size_t kSpriteExBufferBytes = 1440000;
extern std::array<std::vector<uint8_t>, 8> SpriteExBuffers;
extern std::vector<uint8_t> FreePartsPicture;
extern std::vector<uint8_t> FreePartsMask;
// Largest side AllocateFreePartsBuffers accepts.
inline constexpr int kMaxFreePartsSide = 8192;

inline constexpr int kTextSheetWidth = 880;
inline constexpr int kTextSheetHeight = 160;
inline constexpr size_t kTextSheetBytes = 422408;
inline constexpr size_t kFullScreenReadBufferBytes = 1920000;

// Byte size of a PictureBuffer of the screen size (W*H*3 + 8).
size_t PictureBufferBytes();
// Byte offset of pixel (x, y), y counted down from the top, in a bottom-up
// picture of w x h.
inline size_t PixelOffset(int x, int y, int w, int h) {
  return (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
}

// Byte size of the picture part (W*H*3) of a screen-size PictureBuffer.
size_t ScreenPictureBytes();

// The object part of SetObjParts: its own picture and mask, width x height
// of LayerObjectPart (bottom-up), drawn at one of four depths of the scene.
extern std::vector<uint8_t> ObjectPartPicture;
extern std::vector<uint8_t> ObjectPartMask;

}  // namespace tsumugi
