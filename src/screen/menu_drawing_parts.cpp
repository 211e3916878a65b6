// The objects of the menu scripts: still pictures, number displays and the
// sliding objects that move in once per composed frame; the extras menu,
// the movie menu and the menu slots over a panel background.
#include <algorithm>

#include "screen/menu_drawing_internal.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi::menu_drawing {
namespace {

// Slide directions, the object's extra.
constexpr int32_t SlideFromRight = 0;
constexpr int32_t SlideFromLeft = 1;
constexpr int32_t SlideFromTop = 2;
constexpr int32_t SlideFromBottom = 3;
constexpr int32_t SlideFadeLeft = 4;
constexpr int32_t SlideFadeRight = 5;
constexpr int32_t kFadeStep = 15;
constexpr int32_t kFadeMoveStep = 2;
constexpr int64_t kBottomEdge = 600;

// Holds a 64-bit sum inside int32, so a huge step from a script stops at the limit instead of
// wrapping.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void DrawSlide(const MenuObjectRecord& o, MenuObjectRecord& c) {
  // A copy whose corner is off the screen stays hidden, and its fade does not advance either.
  if (c.x < 0 || c.x >= ScreenWidth || c.y < 0 || c.y >= ScreenHeight) return;
  int alpha = 255;
  // For the two fading directions the copy's extra is its opacity; for the others it is the step
  // in pixels. From 15, the 16th draw reaches 255. An extra of 0 skips the fade and draws at full
  // opacity.
  if ((o.extra == SlideFadeLeft || o.extra == SlideFadeRight) && c.extra != 0) {
    c.extra = std::min(255, c.extra + kFadeStep);
    alpha = c.extra;
  }
  ObjectRect(c, alpha);
}

// One frame of the move toward the object's own place; true once there.
bool MoveSlide(const MenuObjectRecord& o, MenuObjectRecord& c) {
  const int64_t step = c.extra;
  switch (o.extra) {
    // Three phases: come to the screen edge, widen while moving left, then travel at full width.
    // On a 640 screen with step 20, a copy at 650 with w 0 and a target w of 50 goes to 640, then
    // to 620, 600 and 580 with widths 20, 40 and 50. Passing o.x at the end does no harm, as the
    // object is then drawn from its own record.
    case SlideFromRight:
      if (c.x > ScreenWidth) {
        c.x = Clamp32(std::max<int64_t>(c.x - step, ScreenWidth));
      } else if (c.w < o.w) {
        c.w = Clamp32(std::min<int64_t>(c.w + step, o.w));
        c.x = Clamp32(std::max<int64_t>(c.x - step, o.x));
      } else {
        c.x = Clamp32(c.x - step);
        return c.x <= o.x;
      }
      return false;
    // At x 0 the width grows while srcX moves back to the object's, so the right end of the
    // picture appears first. After that the whole copy moves right.
    case SlideFromLeft:
      if (c.x < 0) {
        c.x = Clamp32(std::min<int64_t>(c.x + step, 0));
      } else if (c.srcX > o.srcX) {
        c.w = Clamp32(c.w + step);
        c.srcX = Clamp32(std::max<int64_t>(c.srcX - step, o.srcX));
      } else if (c.x < o.x) {
        c.x = Clamp32(c.x + step);
        return c.x >= o.x;
      }
      return false;
    case SlideFromTop:
      if (c.y < 0) {
        c.y = Clamp32(std::min<int64_t>(c.y + step, 0));
      } else if (c.srcY > o.srcY) {
        c.h = Clamp32(c.h + step);
        c.srcY = Clamp32(c.srcY - step);
        // The last step may be longer than what is left, so source row and height are both set to
        // the object's exact values. With 5 rows left and a step of 8, the 3 extra rows are
        // dropped.
        if (c.srcY <= o.srcY) {
          c.srcY = o.srcY;
          c.h = o.h;
        }
      } else if (c.y < o.y) {
        c.y = Clamp32(c.y + step);
        return c.y >= o.y;
      }
      return false;
    // Mirrors the slide from the right, on y: reach the bottom edge, grow in height while rising,
    // then rise to o.y.
    case SlideFromBottom:
      if (c.y > kBottomEdge) {
        c.y = Clamp32(std::max<int64_t>(c.y - step, kBottomEdge));
      } else if (c.h < o.h) {
        c.y = Clamp32(c.y - step);
        c.h = Clamp32(std::min<int64_t>(c.h + step, o.h));
      } else if (c.y > o.y) {
        c.y = Clamp32(c.y - step);
        return c.y <= o.y;
      }
      return false;
    case SlideFadeLeft:
    case SlideFadeRight:
      // value is a delay in calls: 3 holds the copy still for three calls and the fourth moves it.
      // DrawSlide does not look at it, so the opacity keeps rising meanwhile.
      if (c.value > 0) {
        c.value -= 1;
        return false;
      }
      if (o.extra == SlideFadeLeft) {
        c.x = Clamp32(int64_t{c.x} - kFadeMoveStep);
        return c.x <= o.x;
      }
      c.x = Clamp32(int64_t{c.x} + kFadeMoveStep);
      return c.x >= o.x;
    // An unknown direction never reports arrival, so the object keeps its sliding kind.
    default:
      return false;
  }
}

bool HasKind(int32_t kind, int32_t bit) { return (kind & bit) != 0; }

}  // namespace

void DrawMenuObjects() {
  for (int i = 0; i < kMenuTableSize; ++i) {
    MenuObjectRecord& o = MenuObject[i];
    if (HasKind(o.kind, MenuObjectNumber)) DrawObjectNumber(o);
    if (HasKind(o.kind, MenuObjectPicture)) ObjectRect(o, 255);
    if (HasKind(o.kind, MenuObjectSliding)) {
      MenuObjectRecord& copy = MenuObjectSlide[i];
      // Object and copy share the index i. The copy is drawn before it moves, so the arriving
      // frame still shows its previous place and the object's own rectangle takes over in the next
      // one.
      DrawSlide(o, copy);
      // Replaces the whole kind, so the sliding bit goes and the copy is no longer used.
      if (MoveSlide(o, copy)) o.kind = MenuObjectPicture;
    }
  }
}

void DrawExtrasMenu() {
  constexpr int kExtrasItems = 31;
  for (int i = 0; i < kExtrasItems; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    // A zero entry counts as locked and gets its own cell from the sheet: one width right of the
    // hover source for page items, two widths for special ones. The object below is drawn
    // afterwards and so lies on top.
    const bool locked = OmakeAt(s.condition, s.extra) == 0;
    if (HasKind(s.kind, MenuSlotPage) && locked)
      PartsRectTaller(s.x, s.y, s.w, s.h, int64_t{s.hoverSrcX} + s.w, s.hoverSrcY, 255);
    else if (HasKind(s.kind, MenuSlotSpecial) && locked)
      PartsRectTaller(s.x, s.y, s.w, s.h, int64_t{s.hoverSrcX} + 2 * int64_t{s.w}, s.hoverSrcY, 255);
    const MenuObjectRecord& o = MenuObject[i];
    if (HasKind(o.kind, MenuObjectNumber))
      DrawObjectNumber(o);
    else
      PartsRectTaller(o.x, o.y, o.w, o.h, o.srcX, o.srcY, 255);
  }
}

void DrawMovieMenu() {
  constexpr int kMovieObjects = 18;
  constexpr int kManualSlot = 18;
  constexpr int kAutomaticSlot = 19;
  // Objects, mode mark and highlight share the opacity of LayerParts, so the menu fades as one.
  const int alpha = LayerTable[LayerParts].alpha;
  for (int i = 0; i < kMovieObjects; ++i) {
    const MenuObjectRecord& o = MenuObject[i];
    if (o.kind != 0) PartsRectTaller(o.x, o.y, o.w, o.h, o.srcX, o.srcY, alpha);
  }
  // One of the two slots is marked, by the user's setting: 19 for automatic, 18 otherwise.
  const MenuSlotRecord& s =
      MenuSlot[UserSettings.MovieModeAutoMatic != 0 ? kAutomaticSlot : kManualSlot];
  if (s.kind != 0) PartsRectTaller(s.x, s.y, s.w, s.h, s.pageHoverX, s.pageHoverY, alpha);
  const LayerRecord& highlight = LayerTable[LayerClickIcon];
  if (highlight.state != 0) LayerRect(highlight, alpha);
}

void DrawPanelMenuSlots() {
  constexpr int kPanelSlots = 10;
  // The slots take the opacity of LayerParts, so they fade together with that layer.
  const int alpha = LayerTable[LayerParts].alpha;
  for (int i = 0; i < kPanelSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (s.kind != 0) PartsRectTaller(s.x, s.y, s.w, s.h, s.hoverSrcX, s.hoverSrcY, alpha);
  }
}

}  // namespace tsumugi::menu_drawing
