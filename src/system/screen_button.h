// The two records the system screens share: the clickable rectangle of
// their tables, and the one hover highlight they all draw (the record of
// LayerClickIcon, which the text modes use for the click icon).
#pragma once

#include <cstdint>

#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {

// kind is a bit set whose values each screen gives; 0 is an empty record.
// link is what a click leads to (a script, a definition entry, a save
// file, a sound: per screen).
struct ScreenButton {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
  int32_t srcX;  // the normal look in the screen's sprite sheet
  int32_t srcY;
  int32_t hoverSrcX;  // the hover look
  int32_t hoverSrcY;
  int32_t kind;
  int32_t link;
};
static_assert(sizeof(ScreenButton) == 40);

// Both edges count: a record covers w + 1 by h + 1 points.
bool ScreenButtonContains(const ScreenButton& button, int32_t px, int32_t py);

// h rows of w pixels of the sheet (a screen-sized sprite picture and its
// mask) at (srcX, srcY), masked at full strength to (x, y) of the
// FrameBuffer; what lies outside either picture is not drawn.
void DrawScreenButton(const ScreenButton& button, PictureBuffer& sheet, PictureBuffer& sheetMask);

// The hover highlight: x, y where it is drawn, srcX, srcY and width,
// height its rectangle in the sheet, alpha 255 while shown, imageId per
// screen, state 1 shown, speed the hovered record (-1 none). Written under
// RenderLock by the hover operations.
inline constexpr int32_t HoverNone = -1;
inline LayerRecord& HoverHighlight() { return LayerTable[LayerClickIcon]; }
void ShowHoverHighlight(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY,
                        int32_t hovered);
void HideHoverHighlight();

}  // namespace tsumugi
