/*
 * Turns rectangles and whole-screen blends into row jobs for the blend code. A rectangle is
 * clipped by intersecting one range of columns and one of rows over the target, the colour picture
 * and the mask, then its rows are checked against the real buffer sizes. The resulting jobs go to
 * SubmitFrameRows, which may hold back those that write the FrameBuffer, so the pictures they
 * point into must stay unchanged and in place until the queue has run.
 */
#include "screen/compositor_draw.h"

#include <algorithm>
#include <cstring>

#include "screen/blend.h"
#include "screen/compositor_batch.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {

Plane ScreenPlane(std::vector<uint8_t>& buffer) {
  return PicturePlane(buffer, ScreenWidth, ScreenHeight);
}

// The plane borrows the buffer's memory, so resizing the buffer leaves it dangling. The byte count
// is the real size and may be less than width and height call for; BlendRectFrom relies on that to
// skip missing rows.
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

BlendForm FormOf(const uint8_t* mask, bool biased) {
  if (mask == nullptr) return BlendForm::Plain;
  return biased ? BlendForm::Biased : BlendForm::Masked;
}

}  // namespace

// Runs at once even while a batch is open, so it lands before any blend still queued. A single row
// needs no strides.
void BlendSpan(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes, int alpha,
               bool biased) {
  BlendRowsJob job;
  job.dst = dst;
  job.src = src;
  job.mask = mask;
  job.bytes = bytes;
  job.rows = 1;
  job.alpha = alpha;
  job.form = FormOf(mask, biased);
  BlendRows(job);
}

namespace {

// The range [lo, hi) of k for which start + k * step lies in [0, limit).
void ClipRange(int64_t start, int64_t step, int64_t limit, int64_t& lo, int64_t& hi) {
  // A step of 0 reads the same position for every k, so either the whole range stays or it becomes
  // empty.
  if (step == 0) {
    if (start < 0 || start >= limit) hi = lo;
    return;
  }
  if (step < 0) {
    // Rows upward from start: start - k stays in 0 .. limit - 1.
    lo = std::max(lo, start - limit + 1);
    // Example: start 12 with limit 10 gives lo 3 and hi 13, since 12 - 3 is the last valid row, 9,
    // and 12 - 12 is row 0.
    hi = std::min(hi, start + 1);
    return;
  }
  // Steps are taken to be one in size: start -5 with limit 800 keeps k from 5 to 804.
  lo = std::max(lo, -start);
  hi = std::min(hi, limit - start);
}

// Comparing against the space left avoids offset + bytes, which could wrap around; the first test
// keeps the subtraction from going below zero.
bool RowInside(const Plane& plane, size_t offset, size_t bytes) {
  return offset <= plane.bytes && bytes <= plane.bytes - offset;
}

// Bytes from one row of the plane to the next row below it on screen.
ptrdiff_t ScreenRowStride(const Plane& plane) {
  const auto rowBytes = static_cast<ptrdiff_t>(plane.width) * 3;
  return plane.topDown ? rowBytes : -rowBytes;
}

// The screen-sized FrameBuffer itself: its blends may wait for the band
// pass (see compositor_batch.h).
bool IsFramePlane(const Plane& plane) {
  return plane.data == FrameBuffer.data() && plane.width == ScreenWidth &&
         plane.height == ScreenHeight && !plane.topDown;
}

// Compares start addresses only, whatever size the plane claims. Such a source must see the
// finished earlier blends, so its job cannot be queued.
bool ReadsFrame(const Plane& plane) { return plane.data == FrameBuffer.data(); }

}  // namespace

void BlendRectFrom(const Plane& dst, int x, int y, int w, int h, const RectSource& source,
                   int alpha) {
  // The width must be a multiple of 8 as passed in; the clipped run may have any length.
  if (w <= 0 || w % 8 != 0 || h <= 0) return;
  if (dst.data == nullptr || source.colour == nullptr || source.colour->data == nullptr) return;
  const Plane& colour = *source.colour;
  const Plane* mask = source.mask;
  // A mask that was asked for but has no data draws nothing, rather than falling back to an
  // unmasked blend.
  if (mask != nullptr && mask->data == nullptr) return;

  // Column k means x + k on the target and srcX + k in the source, so one range serves all planes:
  // x -5 and w 16 leave k 5 to 15, and source column srcX + 5 lands on screen column 0.
  int64_t colLo = 0;
  int64_t colHi = w;
  ClipRange(x, 1, dst.width, colLo, colHi);
  ClipRange(source.srcX, 1, colour.width, colLo, colHi);
  if (mask != nullptr) ClipRange(source.maskX, 1, mask->width, colLo, colHi);
  int64_t rowLo = 0;
  int64_t rowHi = h;
  ClipRange(y, 1, dst.height, rowLo, rowHi);
  ClipRange(source.srcY, source.srcRowStep, colour.height, rowLo, rowHi);
  if (mask != nullptr) ClipRange(source.maskY, source.maskRowStep, mask->height, rowLo, rowHi);
  if (colHi <= colLo || rowHi <= rowLo) return;

  const size_t runBytes = static_cast<size_t>(colHi - colLo) * 3;
  const size_t dstCol = static_cast<size_t>(x + colLo) * 3;
  const size_t srcCol = static_cast<size_t>(source.srcX + colLo) * 3;
  const size_t maskCol = mask != nullptr ? static_cast<size_t>(source.maskX + colLo) * 3 : 0;
  const bool intoFrame =
      IsFramePlane(dst) && !ReadsFrame(colour) && (mask == nullptr || !ReadsFrame(*mask));

  BlendRowsJob job;
  job.dstStride = ScreenRowStride(dst);
  // The row step scales the stride: -1 walks the source upward on screen, and 0 repeats one row
  // for the whole height.
  job.srcStride = ScreenRowStride(colour) * source.srcRowStep;
  job.maskStride = mask != nullptr ? ScreenRowStride(*mask) * source.maskRowStep : 0;
  job.bytes = runBytes;
  job.alpha = alpha;
  job.form = FormOf(mask != nullptr ? mask->data : nullptr, source.biased);
  // Works out where row k starts in each buffer and tells whether the full run fits in all of
  // them.
  auto offsets = [&](int64_t k, size_t& dstAt, size_t& srcAt, size_t& maskAt) {
    dstAt = dst.RowOffset(static_cast<int>(y + k)) + dstCol;
    srcAt = colour.RowOffset(static_cast<int>(source.srcY + k * source.srcRowStep)) + srcCol;
    maskAt = mask != nullptr
                 ? mask->RowOffset(static_cast<int>(source.maskY + k * source.maskRowStep)) + maskCol
                 : 0;
    return RowInside(dst, dstAt, runBytes) && RowInside(colour, srcAt, runBytes) &&
           (mask == nullptr || RowInside(*mask, maskAt, runBytes));
  };
  // The offsets are linear in k, so the rows inside every buffer are one
  // range: when the first and the last are inside, all are.
  size_t firstDst, firstSrc, firstMask, lastDst, lastSrc, lastMask;
  if (offsets(rowLo, firstDst, firstSrc, firstMask) &&
      offsets(rowHi - 1, lastDst, lastSrc, lastMask)) {
    job.dst = dst.data + firstDst;
    job.src = colour.data + firstSrc;
    job.mask = mask != nullptr ? mask->data + firstMask : nullptr;
    job.rows = static_cast<int>(rowHi - rowLo);
    SubmitFrameRows(job, static_cast<int>(y + rowLo), intoFrame);
    return;
  }
  // Rows of a picture shorter than its stated size are passed over; the
  // rows left form runs of neighbours, each one job.
  int64_t runStart = -1;
  auto submit = [&](int64_t end) {
    if (runStart < 0) return;
    job.rows = static_cast<int>(end - runStart);
    SubmitFrameRows(job, static_cast<int>(y + runStart), intoFrame);
    runStart = -1;
  };
  // A short bottom-up buffer lacks its top screen rows: if rows 0 to 3 of 10 are missing, one job
  // of 6 rows starts at row 4.
  for (int64_t k = rowLo; k < rowHi; ++k) {
    size_t dstAt, srcAt, maskAt;
    if (!offsets(k, dstAt, srcAt, maskAt)) {
      submit(k);
      continue;
    }
    // Only the first row of a run sets the pointers; the strides reach the rest.
    if (runStart < 0) {
      runStart = k;
      job.dst = dst.data + dstAt;
      job.src = colour.data + srcAt;
      job.mask = mask != nullptr ? mask->data + maskAt : nullptr;
    }
  }
  // Closes a run that is still open at the last row.
  submit(rowHi);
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
  // A buffer smaller than the screen means no blend at all, not a partial one.
  if (bytes == 0 || dst.size() < bytes || src.size() < bytes) return;
  if (mask != nullptr && mask->size() < bytes) return;
  const bool intoFrame = &dst == &FrameBuffer && &src != &FrameBuffer && mask != &FrameBuffer;
  BlendRowsJob job;
  job.alpha = alpha;
  job.form = mask != nullptr ? BlendForm::Masked : BlendForm::Plain;
  if (!intoFrame) {
    // One run over the whole picture.
    job.dst = dst.data();
    job.src = src.data();
    job.mask = mask != nullptr ? mask->data() : nullptr;
    job.bytes = bytes;
    job.rows = 1;
    // Passing false makes an open batch run its queue first, so a copy out of the FrameBuffer
    // includes the blends before it.
    SubmitFrameRows(job, 0, false);
    return;
  }
  // The same bytes as screen rows from the top (the last rows in memory), so
  // that the band pass can take them with the other layers.
  const size_t rowBytes = static_cast<size_t>(ScreenWidth) * 3;
  // At 800 by 600 a row is 2400 bytes and the top screen row starts at 599 * 2400 = 1437600; the
  // negative strides then step down the screen.
  const size_t topRow = static_cast<size_t>(ScreenHeight - 1) * rowBytes;
  job.dst = dst.data() + topRow;
  job.src = src.data() + topRow;
  job.mask = mask != nullptr ? mask->data() + topRow : nullptr;
  job.dstStride = job.srcStride = job.maskStride = -static_cast<ptrdiff_t>(rowBytes);
  job.bytes = rowBytes;
  job.rows = ScreenHeight;
  SubmitFrameRows(job, 0, true);
}

}  // namespace tsumugi
