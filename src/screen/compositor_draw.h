// The drawing kit of the compositor: pictures seen as planes of pixel rows,
// and rectangle blends that never read or write outside either buffer.
//
// A rectangle is refused whole when its requested width is not a positive
// multiple of 8 pixels (the blends take whole groups of 8 bytes). What is
// left after that test is clipped to every buffer it touches, and the part
// inside is drawn with the same per-byte formula, also when the clipped run
// is no longer a multiple of 8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tsumugi {

// A picture of width x height pixels, 3 bytes each, in `bytes` bytes of
// memory. Rows are addressed top-down (row 0 is the top of the picture);
// bottom-up pictures keep row 0 last in memory.
struct Plane {
  uint8_t* data = nullptr;
  size_t bytes = 0;
  int width = 0;
  int height = 0;
  bool topDown = false;

  // Byte offset of the first pixel of `row` (0 <= row < height).
  size_t RowOffset(int row) const {
    const int memoryRow = topDown ? row : height - 1 - row;
    return static_cast<size_t>(memoryRow) * static_cast<size_t>(width) * 3;
  }
};

// A screen-sized bottom-up picture (ScreenWidth x ScreenHeight).
Plane ScreenPlane(std::vector<uint8_t>& buffer);
// A bottom-up picture of its own size.
Plane PicturePlane(std::vector<uint8_t>& buffer, int width, int height);
// An 880 x 160 text sheet (rows top-down).
Plane TextSheetPlane(std::vector<uint8_t>& buffer);

// BlendRun (mask null) or BlendMaskedRun (BlendMaskedRunBiased when biased)
// over `bytes` bytes, any length, by the same per-byte formula. Always at
// once, never queued.
void BlendSpan(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes, int alpha,
               bool biased = false);

// Where the source and mask rows of a rectangle come from: colour row
// srcY + k * srcRowStep from column srcX (a step of 0 repeats one row), mask
// row maskY + k * maskRowStep from column maskX.
struct RectSource {
  const Plane* colour = nullptr;
  int srcX = 0;
  int srcY = 0;
  int srcRowStep = 1;
  const Plane* mask = nullptr;  // null: plain blend
  int maskX = 0;
  int maskY = 0;
  int maskRowStep = 1;
  bool biased = false;  // BlendMaskedRunBiased instead of BlendMaskedRun
};

// Rows k = 0 .. h - 1: w pixels from the source to dst row y + k at column x.
// Into the FrameBuffer while a FrameBlendBatch is open, the rows are queued
// (compositor_batch.h).
void BlendRectFrom(const Plane& dst, int x, int y, int w, int h, const RectSource& source,
                   int alpha);
// The common case: colour and mask at the same place of the same-sized sheets.
void BlendRect(const Plane& dst, int x, int y, int w, int h, const Plane& colour,
               const Plane* mask, int srcX, int srcY, int alpha);
// One call over the first W*H*3 bytes of each buffer; nothing when one of
// them is smaller than that.
void BlendWholeScreen(std::vector<uint8_t>& dst, const std::vector<uint8_t>& src,
                      const std::vector<uint8_t>* mask, int alpha);

}  // namespace tsumugi
