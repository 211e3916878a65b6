// The message window's button strip by its kind, as SetWindow builds it.
#include <cstdint>

#include "script/window_layout.h"
#include "state/layers.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

constexpr int kStrip = 16;
constexpr int kSidePiece = 17;
constexpr int kKind20Piece = 18;
constexpr int kQuickButtons = 25;
constexpr int32_t kModeFlagLitOffset = 30;

struct Offsets {
  int32_t dx;
  int32_t dy;
};

// Positions below are written for the smaller screen and shifted at a width of 800: strip kind 1
// goes from (552, 353) to (666, 455).
Offsets StripOffsets() { return ScreenWidth == 800 ? Offsets{114, 102} : Offsets{0, 0}; }

void SetRect(LayerRecord& r, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
             int32_t srcY) {
  r.x = x;
  r.y = y;
  r.width = w;
  r.height = h;
  r.srcX = srcX;
  r.srcY = srcY;
}

// Callers place this 24-wide button just left of the strip: for kind 3 it spans 524 to 548 and the
// strip starts at 552, a gap of 4.
void PlaceModeFlagButton(int32_t x, int32_t y) {
  ModeFlagButtonRecord& b = ModeFlagButton;
  b.x = x;
  b.y = y;
  b.w = 24;
  b.h = 24;
  b.srcX = 378;
  b.srcY = 183;
  b.hover = 0;
  b.enabled = 1;
  if (UserSettings.ModeFlag != 0) b.litOffset = kModeFlagLitOffset;
}

void ShowQuickButtons() {
  LayerRecord& quick = LayerTable[kQuickButtons];
  SetRect(quick, 670, 479, 128, 22, 0, 270);
  quick.state = LayerStateShown;
}

// Clears only `enabled`, so the rectangles survive. SetDefaultWindowLayout enables these four
// again, so it has to run before this, not after.
void DisableSaveButtons() {
  for (int index : {LayoutSave, LayoutLoad, LayoutQuickSave, LayoutQuickLoad})
    WindowLayoutTable[index].enabled = 0;
}

// The piece of strip kind 20 with its picture, and the quick buttons.
void ShowKind20Piece(int32_t picture) {
  LayerRecord& piece = LayerTable[kKind20Piece];
  SetRect(piece, 416, 576, 72, 18, 469, 174);
  piece.state = LayerStateShown;
  piece.imageId = picture;
  LayerTable[LayerMessageWindow].srcX = picture;
  ShowQuickButtons();
}

}  // namespace

bool SetWindowButtonStrip(int32_t kind, int32_t kind20Picture) {
  const Offsets o = StripOffsets();
  LayerRecord& strip = LayerTable[kStrip];
  // This first switch turns unknown kinds away before anything is written. It also places the
  // strip for kinds 1 to 4; kinds 10, 11 and 20 keep the rectangle the record already has.
  switch (kind) {
    case 1:
    case 3:
      SetRect(strip, 552 + o.dx, 353 + o.dy, 80, 24, 28, 183);
      break;
    case 2:
    case 4:
      SetRect(strip, 524 + o.dx, 353 + o.dy, 112, 24, 0, 183);
      break;
    case 10:
    case 11:
    case 20:
      break;
    default:
      return false;
  }
  strip.state = LayerStateShown;
  // The stored imageId is not always the kind: 3 stores 4 and 4 stores 8. RestoreWindowButtonStrip
  // and WindowStripKindOf rely on these values, so all three must change together.
  switch (kind) {
    case 1:
    case 2:
      strip.imageId = kind;
      // Only kinds 1 and 2 empty this record; the other kinds leave it as it was.
      LayerTable[kSidePiece] = {};
      break;
    case 3:
      strip.imageId = 4;
      PlaceModeFlagButton(524 + o.dx, 353 + o.dy);
      break;
    case 4:
      strip.imageId = 8;
      PlaceModeFlagButton(496 + o.dx, 353 + o.dy);
      break;
    case 10:
      strip.imageId = 10;
      ShowQuickButtons();
      break;
    case 11:
      strip.imageId = 11;
      ShowQuickButtons();
      DisableSaveButtons();
      break;
    default:  // 20
      strip.imageId = 20;
      ShowKind20Piece(kind20Picture);
      break;
  }
  return true;
}

void RestoreWindowButtonStrip(int32_t kind20Picture) {
  const Offsets o = StripOffsets();
  LayerRecord& strip = LayerTable[kStrip];
  // The cases are stored imageIds, not kinds, so 4 here means kind 3 and 8 means kind 4. For 1, 2,
  // 4 and 8 the strip's state stays as restored; 10, 11 and 20 force it to shown. An unknown value
  // changes nothing.
  switch (strip.imageId) {
    case 1:
    case 2:
      LayerTable[kSidePiece] = {};
      break;
    case 4:
      PlaceModeFlagButton(524 + o.dx, 353 + o.dy);
      break;
    case 8:
      PlaceModeFlagButton(496 + o.dx, 353 + o.dy);
      break;
    case 10:
      ShowQuickButtons();
      strip.state = LayerStateShown;
      break;
    case 11:
      // The quick-save notice stays hidden here.
      DisableSaveButtons();
      strip.state = LayerStateShown;
      break;
    case 20:
      ShowKind20Piece(kind20Picture);
      strip.state = LayerStateShown;
      break;
    default:
      break;
  }
}

// Takes a stored imageId, never a kind: kind 3 is stored as 4 and comes back as 3, whereas passing
// kind 4 itself would also give 3. The 0 for unknown values is a kind that SetWindowButtonStrip
// refuses.
int32_t WindowStripKindOf(int32_t imageId) {
  switch (imageId) {
    case 4:
      return 3;
    case 8:
      return 4;
    case 1:
    case 2:
    case 10:
    case 11:
    case 20:
      return imageId;
    default:
      return 0;
  }
}

}  // namespace tsumugi
