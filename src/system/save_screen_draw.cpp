// DrawSaveScreen: the page's background, its objects, the highlight with
// the hovered slot's thumbnail and date, then each slot's number and title.
#include <algorithm>
#include <cstring>

#include "screen/compositor_draw.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "system/save_screen_internal.h"

namespace tsumugi {
namespace {

using save_screen::Screen;

// The loop in DrawSaveScreen covers records 30 to 126 only. The slots at 1 to 14 get a number and
// a title instead, and the update and mode records at 20 and 21 have no picture drawn from the
// sheet unless the highlight covers them.
constexpr int kFirstDrawnRecord = 30;
constexpr int kLastDrawnRecord = 126;
constexpr int kThumbnailWidth = 256;
constexpr int kThumbnailHeight = 192;
constexpr int kCellsPerLine = 26;
constexpr int kDigit = 16;
constexpr int kExactCopy = 256;

// The positions of one screen size.
struct Layout {
  int thumbnailX, thumbnailY;
  // Date cells: side, width of the last cell of a line, rows drawn, x = x0 +
  // pitch * cell, top y = y0 + linePitch * line.
  int cell, lastCell, cellRows, dateX0, datePitch, dateY0, dateLinePitch;
  // Digit d of the strip at (digitX0 + 16 d, digitY); tens, units and a
  // single digit at their x, rows from the slot's y + digitDy.
  int digitX0, digitY, tensX, unitsX, singleX, digitDy;
};
// The pitch of the date cells is smaller than their side (20 against 24 here, 19 against 32 in
// kWide), so letters stand closer on the screen than in the mask. The ten digits of the strip end
// at the sheet's right edge: 480 + 160 = 640, and 640 + 160 = 800 in kWide.
constexpr Layout kNarrow{365, 48, 24, 32, 21, 410, 20, 259, 24, 480, 42, 12, 26, 21, 1};
constexpr Layout kWide{518, 128, 32, 48, 33, 540, 19, 337, 35, 640, 584, 16, 30, 25, 4};

struct Planes {
  Plane frame, sprite, spriteMask;
};

void SheetRect(const Planes& p, int64_t x, int64_t y, int w, int h, int64_t srcX, int64_t srcY) {
  // Callers compute in 64 bits, so a sum of page numbers cannot overflow. The clamp to 2^20 either
  // way makes the narrowing to int exact, and a position that far out is off the picture anyway.
  auto coord = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1 << 20, 1 << 20)); };
  BlendRect(p.frame, coord(x), coord(y), w, h, p.sprite, &p.spriteMask, coord(srcX), coord(srcY),
            255);
}

void DrawBackground() {
  const ScreenButton& background = Screen.records[0];
  const size_t bytes = ScreenPictureBytes();
  // SetSaveSysState chose the kind together with the loader. A plain background replaces the
  // frame, while a sprite one is blended over what the frame already holds. With any other kind,
  // such as the 0 before the first page, the frame stays as it is.
  if (background.kind == SaveKindPlainBackground) {
    if (FrameBuffer.size() >= bytes && TransitionPicture.size() >= bytes)
      std::memcpy(FrameBuffer.data(), TransitionPicture.data(), bytes);
  } else if (background.kind == SaveKindSpriteBackground) {
    BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, 255);
  }
}

// Relies on HoverSlot having called PrepareSlotPreview for the hovered record, since dateCells,
// white and dateMask come from that call.
void DrawPreview(const Layout& l, const Planes& p) {
  Plane thumbnail = PicturePlane(SystemSheet, kThumbnailWidth, kThumbnailHeight);
  BlendRect(p.frame, l.thumbnailX, l.thumbnailY, kThumbnailWidth, kThumbnailHeight, thumbnail,
            nullptr, 0, 0, kExactCopy);
  const Plane white = save_screen::SheetPlane(Screen.sheets.white);
  const Plane mask = save_screen::SheetPlane(Screen.sheets.dateMask);
  for (int i = 0; i < Screen.dateCells; ++i) {
    const int c = i % kCellsPerLine;
    const int line = i / kCellsPerLine;
    RectSource source;
    source.colour = &white;
    // The colour is the same white in each row, so the source row need not advance; the mask alone
    // shapes the letters.
    source.srcRowStep = 0;
    source.mask = &mask;
    source.maskX = l.cell * c;
    source.maskY = l.cell * line;
    // In the narrow layout cell 27 has c = 1 and line = 1: it is read from the mask at (24, 24)
    // and drawn at (430, 283). Cell 25 has no right neighbour on its line, so it can take the
    // wider lastCell.
    BlendRectFrom(p.frame, l.dateX0 + l.datePitch * c, l.dateY0 + l.dateLinePitch * line,
                  c == kCellsPerLine - 1 ? l.lastCell : l.cell, l.cellRows, source, 255);
  }
}

void DrawSlotNumber(const Layout& l, const Planes& p, const ScreenButton& slot) {
  // File numbers count from 0 and the screen from 1: link 8 shows a single 9, link 9 shows 1 and
  // 0. The sum is 64-bit, so the largest link does not overflow.
  const int64_t n = int64_t{slot.link} + 1;
  const int64_t top = int64_t{slot.y} + l.digitDy;
  auto digit = [&](int64_t d, int x) {
    SheetRect(p, x, top, kDigit, kDigit, l.digitX0 + kDigit * d, l.digitY);
  };
  // The remainder of a negative number would be negative and point left of the strip, so the
  // digits are taken from the absolute value.
  const int64_t size = n < 0 ? -n : n;
  if (n >= 10) {
    digit(size / 10 % 10, l.tensX);
    digit(size % 10, l.unitsX);
  } else {
    digit(size % 10, l.singleX);
  }
}

void DrawSlotTitle(int record, const Planes& p) {
  const ScreenButton& slot = Screen.records[record];
  const Plane white = save_screen::SheetPlane(Screen.sheets.white);
  const Plane labels = save_screen::SheetPlane(Screen.sheets.labels);
  RectSource source;
  source.colour = &white;
  source.srcRowStep = 0;
  source.mask = &labels;
  const int band = save_screen::LabelBandRows();
  // Must match the band DrawLabel writes: record 3 starts at row 48 with bands of 24 rows, at row
  // 64 with 32.
  source.maskY = band * (record - 1);
  if (save_screen::Narrow()) {
    BlendRectFrom(p.frame, slot.x, slot.y, 288, 21, source, 255);
    return;
  }
  constexpr int kTitleCells = 18;
  constexpr int kTitlePitch = 24;
  // Cells lie 32 columns apart in the sheet but 24 apart on the screen, so cell 2 is read at
  // column 64 and drawn at x + 48. The title spans 17 * 24 + 32 = 440 pixels, the width of the
  // wide highlight.
  for (int c = 0; c < kTitleCells; ++c) {
    source.maskX = band * c;
    BlendRectFrom(p.frame, slot.x + kTitlePitch * c, slot.y, band, 33, source, 255);
  }
}

}  // namespace

// The order is the stacking: the background may overwrite the whole frame, the highlight goes over
// the objects, and numbers and titles come last so that the highlight cannot cover them.
void DrawSaveScreen() {
  DrawBackground();
  const Planes p{ScreenPlane(FrameBuffer), ScreenPlane(Screen.sheets.sprite),
                 ScreenPlane(Screen.sheets.spriteMask)};
  // Before SetSaveScreenEntries or after FreeSaveScreenBuffers the sheets are empty, and only the
  // background is drawn.
  if (p.sprite.bytes < ScreenPictureBytes() || p.spriteMask.bytes < ScreenPictureBytes()) return;
  for (int i = kFirstDrawnRecord; i <= kLastDrawnRecord; ++i) {
    const ScreenButton& r = Screen.records[i];
    if (r.kind != 0) SheetRect(p, r.x, r.y, r.w, r.h, r.srcX, r.srcY);
  }
  const Layout& l = save_screen::Narrow() ? kNarrow : kWide;
  const LayerRecord& highlight = HoverHighlight();
  if (highlight.state != 0) {
    SheetRect(p, highlight.x, highlight.y, highlight.width, highlight.height, highlight.srcX,
              highlight.srcY);
    // imageId is the record whose preview is loaded, speed the record under the pointer. They
    // agree only over a used slot, because buttons and empty slots set imageId to 0.
    if (highlight.imageId != 0 && highlight.imageId == highlight.speed) DrawPreview(l, p);
  }
  for (int record = kFirstSaveSlotRecord; record <= kLastSaveSlotRecord; ++record) {
    if (!save_screen::IsSlot(record)) continue;
    DrawSlotNumber(l, p, Screen.records[record]);
    DrawSlotTitle(record, p);
  }
}

}  // namespace tsumugi
