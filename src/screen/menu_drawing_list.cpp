// The list menu of save files (modes 4 and 20): the hover highlight, the
// hovered file's thumbnail and date, the page items, the rows' labels and
// their numbers.
#include <algorithm>

#include "screen/compositor_draw.h"
#include "screen/menu_drawing_internal.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi::menu_drawing {
namespace {

constexpr int kThumbnailWidth = 256;
constexpr int kThumbnailHeight = 192;
constexpr int kCellsPerLine = 26;
// The hovered row index below which the thumbnail shows.
constexpr int32_t kRowsWithPreview = 14;

// The layout of one screen size.
struct ListLayout {
  int thumbnailX, thumbnailY;
  // Date glyphs: cell side, rows drawn, widths, x = x0 + pitch * c, top row
  // y = H - yFromBottom + linePitch * l.
  int cell, glyphRows, glyphWidth, lastGlyphWidth, glyphX0, glyphPitch, glyphYFromBottom,
      glyphLinePitch;
  int labelRows;  // rows with a label
  int digitSrcX;  // digit d from (digitSrcX + 16 d, its row)
  int tensX, unitsX, unitsAloneX, digitYOffset;
};
constexpr ListLayout kNarrowList{365, 48, 24, 21, 24, 32, 410, 20, 221, 24,
                                 20,  480, 12, 26, 21, 1};
constexpr ListLayout kWideList{518, 128, 32, 33, 32, 48, 540, 19, 263, 35,
                               14,  640, 16, 30, 25, 4};

void DrawPreview(const ListLayout& l) {
  const Plane frame = ScreenPlane(FrameBuffer);
  const Plane thumbnail = PicturePlane(SystemSheet, kThumbnailWidth, kThumbnailHeight);
  BlendRect(frame, l.thumbnailX, l.thumbnailY, kThumbnailWidth, kThumbnailHeight, thumbnail,
            nullptr, 0, 0, 255);
  const Plane colour = TextSheetPlane(TextSheetColor);
  const Plane glyphs = TextSheetPlane(TextSheetGlyphs);
  const int count = std::clamp(LayerTable[LayerMessageText].height, 0, kMessageCells);
  for (int i = 0; i < count; ++i) {
    const int c = i % kCellsPerLine;
    const int line = i / kCellsPerLine;
    RectSource source;
    source.colour = &colour;
    source.srcX = l.cell * c;
    source.srcY = l.cell * line;
    source.mask = &glyphs;
    source.maskX = source.srcX;
    source.maskY = source.srcY;
    const int width = c == kCellsPerLine - 1 ? l.lastGlyphWidth : l.glyphWidth;
    BlendRectFrom(frame, l.glyphX0 + l.glyphPitch * c,
                  ScreenHeight - l.glyphYFromBottom + l.glyphLinePitch * line, width, l.glyphRows,
                  source, 255);
  }
}

// The labels lie in the TransitionMask as a text sheet, one band per row:
// 880-pixel rows, as many as the buffer holds (the 14 or 20 bands reach
// well below the 160 rows of a message's text sheet).
void DrawRowLabels(bool narrow) {
  const Plane frame = ScreenPlane(FrameBuffer);
  const Plane parts = ScreenPlane(PartsSheet);
  Plane labels = TextSheetPlane(TransitionMask);
  labels.height =
      static_cast<int>(TransitionMask.size() / (static_cast<size_t>(kTextSheetWidth) * 3));
  RectSource source;
  source.colour = &parts;
  source.srcRowStep = 0;
  source.mask = &labels;
  if (narrow) {
    constexpr int kBand = 24;
    source.srcX = 320;
    source.srcY = 21;
    for (int row = 0; row < kNarrowList.labelRows; ++row) {
      const MenuSlotRecord& s = MenuSlot[row];
      source.maskX = 0;
      source.maskY = kBand * row;
      BlendRectFrom(frame, Coord(s.x), Coord(int64_t{s.y} - 1), 288, 21, source, 255);
    }
    return;
  }
  constexpr int kBand = 32;
  constexpr int kLabelCells = 18;
  source.srcX = 416;
  source.srcY = 552;
  for (int row = 0; row < kWideList.labelRows; ++row) {
    const MenuSlotRecord& s = MenuSlot[row];
    for (int c = 0; c < kLabelCells; ++c) {
      source.maskX = kBand * c;
      source.maskY = kBand * row;
      BlendRectFrom(frame, Coord(int64_t{s.x} + 24 * c), Coord(int64_t{s.y} - 1), kBand, kBand,
                    source, 255);
    }
  }
}

void DrawRowNumbers(const ListLayout& l, bool narrow) {
  constexpr int kNumberedRows = 14;
  constexpr int kDigit = 16;
  const int digitTop = narrow ? 42 : ScreenHeight - kDigit;
  for (int row = 0; row < kNumberedRows; ++row) {
    const MenuSlotRecord& s = MenuSlot[row];
    const int64_t n = int64_t{s.target} + 1;
    const int64_t size = n < 0 ? -n : n;
    const int64_t top = int64_t{s.y} + l.digitYOffset;
    auto digit = [&](int64_t d, int x) {
      PartsRect(x, top, kDigit, kDigit, l.digitSrcX + kDigit * d, digitTop, 255);
    };
    if (n >= 10) {
      digit(size / 10 % 10, l.tensX);
      digit(size % 10, l.unitsX);
    } else {
      digit(size % 10, l.unitsAloneX);
    }
  }
}

}  // namespace

void DrawListMenu() {
  const bool narrow = ScreenWidth == 640;
  const ListLayout& l = narrow ? kNarrowList : kWideList;
  const LayerRecord& highlight = LayerTable[LayerClickIcon];
  LayerRect(highlight, 255);
  if (highlight.speed < kRowsWithPreview) DrawPreview(l);
  constexpr int kPageItems = 20;
  for (int i = 0; i < kPageItems; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (s.kind & MenuSlotPage)
      PartsRect(s.x, s.y, s.w, s.h, int64_t{s.pageHoverX} + s.hoverSrcX, s.pageHoverY, 255);
  }
  DrawRowLabels(narrow);
  DrawRowNumbers(l, narrow);
  const MenuObjectRecord& o = MenuObject[0];
  if (o.kind != 0) PartsRectTaller(o.x, o.y, o.w, o.h, o.srcX, o.srcY, 255);
}

}  // namespace tsumugi::menu_drawing
