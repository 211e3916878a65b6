// The display objects of the menus: still pictures, number displays and
// sliding objects, the pictures they are cut from, and the objects copied
// into the background.
#include "common/render_lock.h"
#include "screen/compositor_draw.h"
#include "screen/picture_archives.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/menu_script_internal.h"
#include "system/menu_scripts.h"

namespace tsumugi {
namespace menu_script {
namespace {

// Where a sliding object starts off the 800 x 600 layout.
constexpr int64_t kRightEdge = 800;
// A vertical slide from below starts here whatever its step, while the other three plain slides
// start at a distance worked out from a6 and a7.
constexpr int32_t kBottomEdge = 600;
// An object resting at x 100 starts its fade slide at 120 from the right, or at 80 from the left.
constexpr int32_t kFadeSlideOffset = 20;

enum SlideDirection : int32_t {
  FromRight = 0,
  FromLeft = 1,
  FromTop = 2,
  FromBottom = 3,
  FadeFromRight = 4,
  FadeFromLeft = 5,
};

// a0-a5 of the object keywords: x, y, w, h, srcX, srcY; null outside the
// table.
MenuObjectRecord* PlaceObject(const Args& a, int32_t object) {
  // Kind, value and extra stay as the slot had them, so each caller sets what its own object needs
  // after the rectangle.
  if (!InTable(object, kMenuTableSize)) return nullptr;
  MenuObjectRecord& o = MenuObject[object];
  o.x = a[0];
  o.y = a[1];
  o.w = a[2];
  o.h = a[3];
  o.srcX = a[4];
  o.srcY = a[5];
  return &o;
}

// SetValue's sources; an index outside its table reads 0.
int32_t SourceValue(int32_t source, int32_t index) {
  switch (source) {
    case 1:
      return GameFlagAt(index);
    case 2:
      return InTable(index, kGameCounterCount) ? GameCounters[index] : 0;
    case 3:
      return InTable(index, kLongCounterCount) ? LongCounters[index] : 0;
    case 4:
    case 5:
    case 6:
      // Sources 4, 5 and 6 are rows 0, 1 and 2 of the extras table: source 5 with index 7 reads
      // OmakeAt(1, 7).
      return OmakeAt(source - 4, index);
    default:
      return 0;
  }
}

void ShowParts() { LayerTable[LayerParts].state = LayerStateShown; }

}  // namespace

void LoadFile(const Args& a, Context&) {
  // Any a0 other than 0 and 1 loads into LayerPictureB.
  PictureBuffer* colour = &LayerPictureB;
  PictureBuffer* mask = &LayerPictureBMask;
  if (a[0] == 0) {
    colour = &PartsSheet;
    mask = &PartsSheetMask;
  } else if (a[0] == 1) {
    colour = &LayerPictureA;
    mask = &LayerPictureAMask;
  }
  LoadSpritePicture(a[1], *colour, *mask, ScreenWidth, ScreenHeight);
}

void SetValue(const Args& a, Context&) {
  MenuObjectRecord* o = PlaceObject(a, a[8]);
  if (o == nullptr) return;
  o->kind = MenuObjectNumber;
  // The number is copied when the command runs; the record keeps no link to the flag or counter it
  // came from.
  o->value = o->extra = SourceValue(a[6], a[7]);
  ShowParts();
}

void SetObject(const Args& a, Context&) {
  MenuObjectRecord* o = PlaceObject(a, a[6]);
  if (o == nullptr) return;
  o->kind = MenuObjectPicture;
  ShowParts();
}

void SetObjectEx(const Args& a, Context&) {
  MenuObjectRecord* o = PlaceObject(a, a[6]);
  if (o == nullptr) return;
  // Only extra is given here: value keeps what the slot held, and the parts layer's state is left
  // alone.
  o->kind = MenuObjectNumber;
  o->extra = a[7];
}

void WriteObject(const Args& a, Context&) {
  // The copy takes its rectangle from the table, so the slot has to be filled first and still
  // holds that rectangle afterwards.
  if (PlaceObject(a, a[6]) != nullptr) CopyObjectToPicture(a[6]);
}

void SetAnimeObject(const Args& a, Context& c) {
  MenuObjectRecord* o = PlaceObject(a, a[9]);
  if (o == nullptr) return;
  const int32_t direction = a[8];
  o->extra = direction;
  // With the effects off a menu stands still; a block's object always slides.
  if (!c.inBlock && UserSettings.EffectFlag == 1) {
    o->kind = MenuObjectPicture;
    return;
  }
  const int64_t step = a[6];
  // Taken in 64 bits, since a product of two script numbers can pass 32. Step 20 with a7 10 gives
  // 200: x starts at 1000 from the right, or at -200 from the left.
  const int64_t distance = step * a[7];
  MenuObjectRecord& copy = MenuObjectSlide[a[9]];
  // The whole record is copied first, so each case below changes only what differs at the start of
  // the slide.
  copy = *o;
  switch (direction) {
    case FromRight:
      copy.x = Wrap32(distance + kRightEdge);
      copy.w = 0;
      break;
    case FromLeft:
      copy.x = Wrap32(-distance);
      copy.w = 0;
      // The width starts at 0, so the source starts at the picture's far edge: srcX 100 with w 50
      // gives 150. FromTop does the same with srcY and h.
      copy.srcX = Wrap32(int64_t{o->srcX} + o->w);
      break;
    case FromTop:
      copy.y = Wrap32(-distance);
      copy.h = 0;
      copy.srcY = Wrap32(int64_t{o->srcY} + o->h);
      break;
    case FromBottom:
      copy.y = kBottomEdge;
      copy.h = 0;
      break;
    case FadeFromRight:
      copy.x = Wrap32(int64_t{o->x} + kFadeSlideOffset);
      copy.value = a[7];
      break;
    case FadeFromLeft:
      copy.x = Wrap32(int64_t{o->x} - kFadeSlideOffset);
      copy.value = a[7];
      break;
    default:
      break;
  }
  // The two records use extra differently: the object's holds the direction, the sliding copy's
  // holds the step.
  copy.extra = a[6];
  o->kind = MenuObjectSliding;
}

void LineSprite(const Args& a, Context&) {
  DrawSpriteLine(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
}

void LineSpriteEx(const Args& a, Context&) {
  DrawDottedSpriteLine(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
}

}  // namespace menu_script

void CopyObjectToPicture(int32_t object) {
  if (!menu_script::InTable(object, kMenuTableSize)) return;
  RenderLockGuard lock(RenderLock);
  const MenuObjectRecord& o = MenuObject[object];
  const Plane sheet = ScreenPlane(PartsSheet);
  // The null mask and strength 255 make this a plain copy of the rectangle, with no transparent
  // parts.
  BlendRect(ScreenPlane(BackgroundPicture), o.x, o.y, o.w, o.h, sheet, nullptr, o.srcX, o.srcY,
            255);
}

}  // namespace tsumugi
