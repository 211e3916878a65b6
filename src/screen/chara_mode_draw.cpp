#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "screen/chara_mode.h"
#include "screen/compositor_draw.h"
#include "state/layers.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

constexpr int kSlotRecord = LayerCharaMode;  // 40-42
constexpr int kStripRecord = 43;             // 43-45
constexpr int kChangeRecord = 46;
constexpr int kChangeStripRecord = 47;

constexpr int kGroup = 8;  // pixels: the blends' widths stay multiples of it
// Rows drawn with one set of column runs: few enough that a silhouette's edge
// moves little within them, many enough to keep the jobs few.
constexpr int64_t kBlockRows = 16;
// A fully set run shorter than this (in groups) is drawn through the mask
// with its neighbours rather than as a job of its own.
constexpr size_t kMinOpaqueGroups = 4;

// One row of set mask pixels, read again for every row of a rectangle's
// fully set runs: the blend gives the bytes it gives through the picture's
// own mask there, without streaming that mask from memory.
const Plane& OpaqueMaskRow() {
  thread_local std::vector<uint8_t> row;
  thread_local Plane plane;
  const size_t bytes = static_cast<size_t>(std::max(ScreenWidth, 0)) * 3;
  if (row.size() != bytes) {
    row.assign(bytes, 255);
    plane.data = row.data();
    plane.bytes = row.size();
    plane.width = std::max(ScreenWidth, 0);
    plane.height = 1;
    plane.topDown = true;
  }
  return plane;
}

enum class Cover : uint8_t { Clear, Mixed, Opaque };

bool Bit(const std::vector<uint64_t>& words, int64_t group) {
  return ((words[static_cast<size_t>(group / 64)] >> (group % 64)) & 1u) != 0;
}

// The rectangle through its mask. With the mask measured, each block of rows
// is cut into runs of groups of 8 pixels: groups clear in every row of the
// block are passed over (a clear mask pixel leaves the frame as it is in
// every blend), groups fully set in every row take the set row in place of
// the mask, the rest are drawn through the mask. The bytes are those of the
// whole rectangle.
void DrawRecordRect(const Plane& frame, const LayerRecord& rect, int dx, int dy,
                    PictureBuffer& colour, PictureBuffer& mask, const MaskRowSpans& spans,
                    int alpha, bool biased) {
  const Plane colourPlane = ScreenPlane(colour);
  const Plane maskPlane = ScreenPlane(mask);
  RectSource source;
  source.colour = &colourPlane;
  source.biased = biased;
  const int64_t x = int64_t{rect.x} + dx;
  const int64_t y = int64_t{rect.y} + dy;
  const auto draw = [&](int64_t col, int64_t row, int64_t w, int64_t h, bool opaque) {
    source.srcX = static_cast<int>(rect.srcX + col);
    source.srcY = static_cast<int>(rect.srcY + row);
    source.mask = opaque ? &OpaqueMaskRow() : &maskPlane;
    source.maskX = source.srcX;
    source.maskY = opaque ? 0 : source.srcY;
    source.maskRowStep = opaque ? 0 : 1;
    BlendRectFrom(frame, static_cast<int>(x + col), static_cast<int>(y + row),
                  static_cast<int>(w), static_cast<int>(h), source, alpha);
  };
  const size_t words = static_cast<size_t>(spans.rows) * static_cast<size_t>(spans.wordsPerRow);
  const bool measured = spans.width == ScreenWidth && spans.rows == ScreenHeight &&
                        spans.rows > 0 &&
                        int64_t{spans.wordsPerRow} * 64 >= (int64_t{ScreenWidth} + 7) / 8 &&
                        spans.clear.size() == words && spans.opaque.size() == words;
  const bool inside = rect.srcX >= 0 && int64_t{rect.srcX} + rect.width <= ScreenWidth &&
                      rect.srcY >= 0 && int64_t{rect.srcY} + rect.height <= spans.rows;
  if (!measured || !inside || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN ||
      y > INT32_MAX) {
    draw(0, 0, rect.width, rect.height, false);
    return;
  }
  if (rect.width <= 0 || rect.width % kGroup != 0 || rect.height <= 0) return;
  const auto wordsPerRow = static_cast<size_t>(spans.wordsPerRow);
  thread_local std::vector<uint64_t> clear;
  thread_local std::vector<uint64_t> opaque;
  thread_local std::vector<Cover> cover;
  const size_t groups = static_cast<size_t>(rect.width / kGroup);
  cover.resize(groups);
  for (int64_t top = 0; top < rect.height; top += kBlockRows) {
    const int64_t bottom = std::min<int64_t>(top + kBlockRows, rect.height);
    clear.assign(wordsPerRow, ~uint64_t{0});
    opaque.assign(wordsPerRow, ~uint64_t{0});
    for (int64_t k = top; k < bottom; ++k) {
      const size_t at = static_cast<size_t>(rect.srcY + k) * wordsPerRow;
      for (size_t i = 0; i < wordsPerRow; ++i) {
        clear[i] &= spans.clear[at + i];
        opaque[i] &= spans.opaque[at + i];
      }
    }
    // A group of the rectangle lies across one or two of the mask's groups.
    for (size_t j = 0; j < groups; ++j) {
      const int64_t first = (rect.srcX + kGroup * static_cast<int64_t>(j)) / kGroup;
      const int64_t last = (rect.srcX + kGroup * static_cast<int64_t>(j) + kGroup - 1) / kGroup;
      cover[j] = Bit(clear, first) && Bit(clear, last)     ? Cover::Clear
                 : Bit(opaque, first) && Bit(opaque, last) ? Cover::Opaque
                                                           : Cover::Mixed;
    }
    for (size_t j = 0; j < groups;) {
      size_t end = j + 1;
      while (end < groups && cover[end] == cover[j]) ++end;
      if (cover[j] == Cover::Opaque && end - j < kMinOpaqueGroups)
        std::fill(cover.begin() + static_cast<ptrdiff_t>(j),
                  cover.begin() + static_cast<ptrdiff_t>(end), Cover::Mixed);
      j = end;
    }
    const int64_t h = bottom - top;
    for (size_t j = 0; j < groups;) {
      size_t end = j + 1;
      while (end < groups && cover[end] == cover[j]) ++end;
      if (cover[j] != Cover::Clear)
        draw(kGroup * static_cast<int64_t>(j), top, kGroup * static_cast<int64_t>(end - j), h,
             cover[j] == Cover::Opaque);
      j = end;
    }
  }
}

void StepBlinkTimer(int slot) {
  BlinkStateRecord& blink = BlinkState[slot];
  const LayerRecord& strip = LayerTable[kStripRecord + slot];
  if (blink.phase == 0) {
    blink.waitCounter += 1;
    const int at = ((blink.position % kBlinkTableSize) + kBlinkTableSize) % kBlinkTableSize;
    if (blink.intervals[at] <= blink.waitCounter) {
      blink.phase = 1;
      blink.position = (at + 1) % kBlinkTableSize;
      blink.waitCounter = 0;
      blink.tickCounter = 0;
    }
    return;
  }
  blink.tickCounter += 1;
  if (blink.tickCounter != strip.alpha) return;
  blink.frameCounter += 1;
  if (blink.frameCounter == strip.speed - 1) {
    blink.frameCounter = 0;
    blink.phase = 0;
  } else {
    blink.tickCounter = 0;
  }
}

}  // namespace

bool DrawCharaModeCharacters() {
  if (!CharaMode) return false;
  const Plane frame = ScreenPlane(FrameBuffer);
  const LayerRecord& change = LayerTable[kChangeRecord];
  const LayerRecord& changeStrip = LayerTable[kChangeStripRecord];
  CharaModeSlotBuffers& changeBuffers = CharaModeBuffers[kCharaModeChangeSlot];
  for (int i = 0; i < kCharaModeSlots; ++i) {
    const LayerRecord& slot = LayerTable[kSlotRecord + i];
    CharaModeSlotBuffers& buffers = CharaModeBuffers[i];
    if (slot.state != 0) {
      const int alpha = slot.alpha == 0 ? 0 : slot.alpha + 1;
      DrawRecordRect(frame, slot, 0, 0, buffers.picture, buffers.mask, buffers.maskSpans, alpha,
                     true);
    }
    if (slot.state == LayerStateShown && LayerTable[kStripRecord + i].state != 0)
      StepBlinkTimer(i);
    if (change.state != 0 && changeStrip.imageId == i) {
      DrawRecordRect(frame, change, 0, 0, changeBuffers.picture, changeBuffers.mask,
                     changeBuffers.maskSpans, change.alpha, false);
      DrawRecordRect(frame, changeStrip, slot.x, slot.y, changeBuffers.strip,
                     changeBuffers.stripMask, changeBuffers.stripMaskSpans, change.alpha, false);
    }
  }
  // A strip change of ShowCharactorParts: record 47 names the strip record.
  if (change.state == 0 && changeStrip.state != 0) {
    const int slotIndex = changeStrip.imageId - kStripRecord;
    if (slotIndex >= 0 && slotIndex < kCharaModeSlots) {
      const LayerRecord& slot = LayerTable[kSlotRecord + slotIndex];
      CharaModeSlotBuffers& buffers = CharaModeBuffers[slotIndex];
      DrawRecordRect(frame, changeStrip, slot.x, slot.y, buffers.strip, buffers.stripMask,
                     buffers.stripMaskSpans, changeStrip.alpha, false);
    }
  }
  return true;
}

}  // namespace tsumugi
