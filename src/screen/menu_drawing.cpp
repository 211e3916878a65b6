/*
 * Copies rectangles of the parts sheet through its mask into the frame buffer and picks, by
 * GameMode, which menu or choice routine runs. The layer, object and digit helpers end in
 * PartsRect, which takes 64-bit sums and narrows them just before the blend. Some routines behind
 * the two dispatchers also advance slides or countdowns while they draw, so calling a dispatcher
 * twice for one frame would speed those up.
 */
#include "screen/menu_drawing.h"

#include "screen/compositor_draw.h"
#include "screen/menu_drawing_internal.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {

namespace menu_drawing {

void PartsRect(int64_t x, int64_t y, int64_t w, int64_t h, int64_t srcX, int64_t srcY, int alpha) {
  const Plane parts = ScreenPlane(PartsSheet);
  const Plane mask = ScreenPlane(PartsSheetMask);
  BlendRect(ScreenPlane(FrameBuffer), Coord(x), Coord(y), Coord(w), Coord(h), parts, &mask,
            Coord(srcX), Coord(srcY), alpha);
}

void PartsRectTaller(int64_t x, int64_t y, int64_t w, int64_t h, int64_t srcX, int64_t srcY,
                     int alpha) {
  // Target and source move up together, so the original rows keep their place: y 100 and h 20
  // cover rows 99 to 119.
  PartsRect(x, y - 1, w, h + 1, srcX, srcY - 1, alpha);
}

void LayerRect(const LayerRecord& r, int alpha) {
  PartsRect(r.x, r.y, r.width, r.height, r.srcX, r.srcY, alpha);
}

void ObjectRect(const MenuObjectRecord& o, int alpha) {
  PartsRect(o.x, o.y, o.w, o.h, o.srcX, o.srcY, alpha);
}

void DrawObjectNumber(const MenuObjectRecord& o) {
  const int64_t v = o.value;
  auto digit = [&](int64_t d, int64_t x) {
    PartsRect(x, o.y, o.w, o.h, int64_t{o.srcX} + d * o.w, o.srcY, 255);
  };
  // The units place is fixed, so shorter numbers stay right-aligned: with o.w 16 the digits stand
  // at o.x, o.x + 14 and o.x + 28.
  const int64_t tensX = int64_t{o.x} + o.w / 2 + 6;
  const int64_t unitsX = int64_t{o.x} + o.w + 12;
  // A negative value (a long counter) shows the digits of its size.
  const int64_t size = v < 0 ? -v : v;
  // Three digits at most: 1234 shows 234. The tests look at the value, not the digit, so 205 keeps
  // its middle zero.
  if (v >= 100) digit(size / 100 % 10, o.x);
  if (v >= 10) digit(size / 10 % 10, tensX);
  digit(size % 10, unitsX);
}

}  // namespace menu_drawing

using namespace menu_drawing;

namespace {
// The movie menu is also drawn in this mode, which has no input of its own.
constexpr int32_t kMovieMenuDrawnMode = 42;
// Menu slots are drawn over a background in exactly this state.
constexpr int32_t kMenuSlotsBackgroundState = 0x1000;
}  // namespace

void DrawMenuParts() {
  switch (GameMode) {
    case ModeMenu:
    case ModeMenuAlt:
    case ModePartsEffect:
      DrawMenuObjects();
      return;
    case ModeListMenu:
    case ModeListJump:
      DrawListMenu();
      return;
    case ModeExtrasMenu:
      DrawExtrasMenu();
      return;
    case ModeTempMovie:
    case kMovieMenuDrawnMode:
      DrawMovieMenu();
      return;
    default:
      if (LayerTable[LayerBackground].state == kMenuSlotsBackgroundState) DrawPanelMenuSlots();
      return;
  }
}

void DrawChoiceAndCrossMenu() {
  switch (GameMode) {
    case ModeChoice2:
    case ModeChoice3:
    case ModeChoice4:
    case ModeTelop:
    case ModeChoiceWindow:
    case ModeChoice2Free:
    case ModeChoice3Free:
    case ModeChoice4Free:
      DrawChoiceButtons();
      return;
    case ModeCrossMenu:
    case ModeCrossMenuJump:
    case ModeCrossMenuAlt:
      DrawCrossMenu();
      return;
    default:
      return;
  }
}

}  // namespace tsumugi
