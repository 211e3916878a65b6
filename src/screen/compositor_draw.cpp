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

void BlendSpan(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes, int alpha,
               bool biased) {
  auto masked = biased ? &BlendMaskedRunBiased : &BlendMaskedRun;
  const size_t whole = bytes & ~size_t{7};
  if (whole > 0) {
    if (mask != nullptr)
      masked(dst, src, mask, static_cast<int>(whole), alpha);
    else
      BlendRun(dst, src, static_cast<int>(whole), alpha);
  }
  const size_t tail = bytes - whole;
  if (tail == 0) return;
  // The blend works per byte, so padding the tail to a group of 8 and
  // keeping only its own bytes gives the same result.
  uint8_t d[8] = {};
  uint8_t s[8] = {};
  uint8_t m[8] = {};
  std::memcpy(d, dst + whole, tail);
  std::memcpy(s, src + whole, tail);
  if (mask != nullptr) {
    std::memcpy(m, mask + whole, tail);
    masked(d, s, m, 8, alpha);
  } else {
    BlendRun(d, s, 8, alpha);
  }
  std::memcpy(dst + whole, d, tail);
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
