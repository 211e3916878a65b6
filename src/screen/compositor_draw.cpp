#include "screen/compositor_draw.h"

#include <algorithm>
#include <cstring>

#include "screen/blend.h"
#include "screen/buffers.h"
#include "shell/system_ini.h"

namespace tsumugi {

Plane ScreenPlane(std::vector<uint8_t>& buffer) {
  return PicturePlane(buffer, ScreenWidth, ScreenHeight);
}

Plane PicturePlane(std::vector<uint8_t>& buffer, int width, int height) {
  Plane plane;
  plane.data = buffer.data();
  plane.bytes = buffer.size();
  plane.width = std::max(width, 0);
  plane.height = std::max(height, 0);
  return plane;
}

Plane TextSheetPlane(std::vector<uint8_t>& buffer) {
  Plane plane = PicturePlane(buffer, kTextSheetWidth, kTextSheetHeight);
  plane.topDown = true;
  return plane;
}

namespace {

// The dispatched blend takes the whole groups of 32 bytes. The rest of a run
// (8-24 bytes, or a shorter tail) goes to the SSE2 form directly: on the
// processors we measured, handing the wide form a run with such a rest costs
// more than the whole run itself for glyph-sized rows.
struct RestKernels {
  int (*run)(uint8_t*, const uint8_t*, int, int) = &BlendRun;
  int (*masked)(uint8_t*, const uint8_t*, const uint8_t*, int, int) = &BlendMaskedRun;
  int (*biased)(uint8_t*, const uint8_t*, const uint8_t*, int, int) = &BlendMaskedRunBiased;
};

const RestKernels& Rest() {
  static const RestKernels rest = [] {
    RestKernels kernels;
    for (const BlendKernels& form : AvailableBlendKernels()) {
      if (std::strcmp(form.name, "sse2") == 0) {
        kernels.run = form.run;
        kernels.masked = form.masked;
        kernels.biased = form.biased;
      }
    }
    return kernels;
  }();
  return rest;
}

void BlendPiece(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha,
                bool biased, bool rest) {
  if (mask == nullptr) {
    (rest ? Rest().run : &BlendRun)(dst, src, bytes, alpha);
  } else if (biased) {
    (rest ? Rest().biased : &BlendMaskedRunBiased)(dst, src, mask, bytes, alpha);
  } else {
    (rest ? Rest().masked : &BlendMaskedRun)(dst, src, mask, bytes, alpha);
  }
}

void BlendDenseSpan(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes,
                    int alpha, bool biased) {
  const size_t wide = bytes & ~size_t{31};
  const size_t whole = bytes & ~size_t{7};
  if (wide > 0) BlendPiece(dst, src, mask, static_cast<int>(wide), alpha, biased, false);
  if (whole > wide)
    BlendPiece(dst + wide, src + wide, mask != nullptr ? mask + wide : nullptr,
               static_cast<int>(whole - wide), alpha, biased, true);
  const size_t tail = bytes - whole;
  if (tail == 0) return;
  // The blend works per byte, so padding the tail to a group of 8 and
  // keeping only its own bytes gives the same result.
  uint8_t d[8] = {};
  uint8_t s[8] = {};
  uint8_t m[8] = {};
  std::memcpy(d, dst + whole, tail);
  std::memcpy(s, src + whole, tail);
  if (mask != nullptr) std::memcpy(m, mask + whole, tail);
  BlendPiece(d, s, mask != nullptr ? m : nullptr, 8, alpha, biased, true);
  std::memcpy(dst + whole, d, tail);
}

uint64_t Word(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

bool ClearBlock(const uint8_t* mask) {
  return (Word(mask) | Word(mask + 8) | Word(mask + 16) | Word(mask + 24)) == 0;
}

}  // namespace

void BlendSpan(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes, int alpha,
               bool biased) {
  // Alpha 0 changes nothing; a plain blend at 256 is the exact copy.
  if (alpha <= 0) return;
  if (mask == nullptr) {
    if (alpha >= 256)
      std::memcpy(dst, src, bytes);
    else
      BlendDenseSpan(dst, src, nullptr, bytes, alpha, false);
    return;
  }
  if (biased) {
    // The biased blend lowers a byte even where the mask is clear.
    BlendDenseSpan(dst, src, mask, bytes, alpha, true);
    return;
  }
  // Where the mask is clear the masked blend leaves the destination as it
  // is: blocks of 32 clear mask bytes are passed over.
  constexpr size_t kBlock = 32;
  size_t at = 0;
  while (at < bytes) {
    while (at + kBlock <= bytes && ClearBlock(mask + at)) at += kBlock;
    if (at >= bytes) break;
    size_t end = at + kBlock;
    while (end + kBlock <= bytes && !ClearBlock(mask + end)) end += kBlock;
    end = std::min(end, bytes);
    BlendDenseSpan(dst + at, src + at, mask + at, end - at, alpha, false);
    at = end;
  }
}

namespace {

// The range [lo, hi) of k for which start + k * step lies in [0, limit).
void ClipRange(int64_t start, int64_t step, int64_t limit, int64_t& lo, int64_t& hi) {
  if (step == 0) {
    if (start < 0 || start >= limit) hi = lo;
    return;
  }
  lo = std::max(lo, -start);
  hi = std::min(hi, limit - start);
}

bool RowInside(const Plane& plane, size_t offset, size_t bytes) {
  return offset <= plane.bytes && bytes <= plane.bytes - offset;
}

}  // namespace

void BlendRectFrom(const Plane& dst, int x, int y, int w, int h, const RectSource& source,
                   int alpha) {
  if (w <= 0 || w % 8 != 0 || h <= 0) return;
  if (dst.data == nullptr || source.colour == nullptr || source.colour->data == nullptr) return;
  const Plane& colour = *source.colour;
  const Plane* mask = source.mask;
  if (mask != nullptr && mask->data == nullptr) return;

  int64_t colLo = 0;
  int64_t colHi = w;
  ClipRange(x, 1, dst.width, colLo, colHi);
  ClipRange(source.srcX, 1, colour.width, colLo, colHi);
  if (mask != nullptr) ClipRange(source.maskX, 1, mask->width, colLo, colHi);
  int64_t rowLo = 0;
  int64_t rowHi = h;
  ClipRange(y, 1, dst.height, rowLo, rowHi);
  ClipRange(source.srcY, source.srcRowStep, colour.height, rowLo, rowHi);
  if (mask != nullptr) ClipRange(source.maskY, 1, mask->height, rowLo, rowHi);
  if (colHi <= colLo || rowHi <= rowLo) return;

  const size_t runBytes = static_cast<size_t>(colHi - colLo) * 3;
  const size_t dstCol = static_cast<size_t>(x + colLo) * 3;
  const size_t srcCol = static_cast<size_t>(source.srcX + colLo) * 3;
  const size_t maskCol = mask != nullptr ? static_cast<size_t>(source.maskX + colLo) * 3 : 0;
  for (int64_t k = rowLo; k < rowHi; ++k) {
    const size_t dstAt = dst.RowOffset(static_cast<int>(y + k)) + dstCol;
    const size_t srcAt =
        colour.RowOffset(static_cast<int>(source.srcY + k * source.srcRowStep)) + srcCol;
    if (!RowInside(dst, dstAt, runBytes) || !RowInside(colour, srcAt, runBytes)) continue;
    const uint8_t* maskRow = nullptr;
    if (mask != nullptr) {
      const size_t maskAt = mask->RowOffset(static_cast<int>(source.maskY + k)) + maskCol;
      if (!RowInside(*mask, maskAt, runBytes)) continue;
      maskRow = mask->data + maskAt;
    }
    BlendSpan(dst.data + dstAt, colour.data + srcAt, maskRow, runBytes, alpha, source.biased);
  }
}

void BlendRect(const Plane& dst, int x, int y, int w, int h, const Plane& colour,
               const Plane* mask, int srcX, int srcY, int alpha) {
  RectSource source;
  source.colour = &colour;
  source.srcX = srcX;
  source.srcY = srcY;
  source.mask = mask;
  source.maskX = srcX;
  source.maskY = srcY;
  BlendRectFrom(dst, x, y, w, h, source, alpha);
}

void BlendWholeScreen(std::vector<uint8_t>& dst, const std::vector<uint8_t>& src,
                      const std::vector<uint8_t>* mask, int alpha) {
  const size_t bytes = ScreenPictureBytes();
  if (bytes == 0 || dst.size() < bytes || src.size() < bytes) return;
  if (mask != nullptr && mask->size() < bytes) return;
  BlendSpan(dst.data(), src.data(), mask != nullptr ? mask->data() : nullptr, bytes, alpha);
}

}  // namespace tsumugi
