// The choice buttons with their texts, the countdown bar with its flash and
// pips, and the cross menu.
#include <algorithm>

#include "screen/compositor_draw.h"
#include "screen/menu_drawing_internal.h"
#include "screen/timed_visuals.h"
#include "state/choices.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi::menu_drawing {
namespace {

constexpr int kChoiceButtons = 4;
// The option texts: 26 cells of 32 pixels at a 24-pixel pitch, rows 1-31
// of the option's 32-row band.
constexpr int kTextCells = 26;
constexpr int kTextCell = 32;
constexpr int kTextPitch = 24;
constexpr int kTextX = 182;
// Added to the button's y, so a text follows its button up and down while its x stays fixed.
constexpr int kTextTop = 12;
constexpr int kTextRows = 31;
// The flash shakes for this many frames once it has its full height.
constexpr int32_t kFlashShakeFrames = 16;
constexpr int32_t kFlashGrowth = 8;

// The shape of the letters comes from the text sheet and their colour from the last 32 columns of
// the parts sheet. Option 2, cell 3 reads the mask at (96, 65) and lands at x 182 + 72 = 254.
// Cells are 32 wide at a pitch of 24, so neighbours overlap by 8 pixels.
void DrawOptionText(int option, const MenuObjectRecord& button) {
  const Plane frame = ScreenPlane(FrameBuffer);
  const Plane parts = ScreenPlane(PartsSheet);
  const Plane text = TextSheetPlane(TransitionMask);
  RectSource source;
  source.colour = &parts;
  source.srcX = ScreenWidth - kTextCell;
  source.srcY = 127;
  source.srcRowStep = 0;
  source.mask = &text;
  source.maskY = kTextCell * option + 1;
  for (int c = 0; c < kTextCells; ++c) {
    source.maskX = kTextCell * c;
    BlendRectFrom(frame, kTextX + kTextPitch * c, Coord(int64_t{button.y} + kTextTop), kTextCell,
                  kTextRows, source, 255);
  }
}

void DrawButtons() {
  const LayerRecord& selection = LayerTable[LayerSelection];
  if (selection.state == 0) return;
  // imageId + 1 is the index of the last button: 1 gives buttons 0 to 2, -2 or less gives none,
  // and larger values stop at button 3.
  const int last = std::clamp(selection.imageId + 1, -1, kChoiceButtons - 1);
  for (int i = 0; i <= last; ++i) {
    const MenuObjectRecord& button = MenuObject[i];
    if (button.w != 0 && button.kind != 0) ObjectRect(button, 255);
    // speed is the number of options with a text; the text is drawn even where the button itself
    // is skipped.
    if (i < selection.speed) DrawOptionText(i, button);
  }
}

// The flash grows to the bar's height, then shakes about it for a while.
void StepFlash(MenuObjectRecord& flash, const MenuObjectRecord& bar) {
  // With a bar 32 high, a flash of 24 still grows to 32; the next call finds 40 > 32 and starts
  // the shake. Growth has left extra at 0, so 16 calls alternate between 3 pixels above and 3
  // below, and then the flash rests at bar.y.
  if (int64_t{flash.h} + kFlashGrowth > bar.h) {
    flash.h = bar.h;
    if (flash.extra >= 0 && flash.extra < kFlashShakeFrames) {
      flash.y = flash.extra % 2 == 0 ? bar.y - 3 : bar.y + 3;
      flash.extra += 1;
    } else {
      flash.y = bar.y;
    }
  } else {
    flash.h += kFlashGrowth;
    flash.extra = 0;
  }
}

void DrawCountdown() {
  MenuObjectRecord& bar = MenuObject[kCountdownObject];
  MenuObjectRecord& flash = MenuObject[kCountdownTimeoutObject];
  const int barAlpha = std::clamp(bar.value, 0, 255);
  if (bar.kind != 0) ObjectRect(bar, barAlpha);
  if (flash.kind != 0) {
    ObjectRect(flash, 255);
    // Stepped after it is drawn, so the new height or shift shows in the next frame.
    StepFlash(flash, bar);
  }
  const int32_t pips = bar.aux1;
  // An odd count adds a strip taken 32 source rows above the bar's own, so it comes and goes as
  // the count changes by one.
  if (pips > 0 && pips % 2 == 1) PartsRect(643, bar.y, 112, 32, 643, int64_t{bar.srcY} - 32, barAlpha);
  constexpr int32_t kMaxPips = 48;  // more would lie off the screen's left edge
  // Pips run leftward from x 627. Pip 40, at x -13, is the last to touch the screen, so the limit
  // bounds the loop without hiding a visible pip.
  for (int32_t k = 0; k < std::min(pips, kMaxPips); ++k) PartsRect(627 - 16 * k, 406, 16, 20, 400, 300, 255);
}

}  // namespace

void DrawChoiceButtons() {
  DrawButtons();
  DrawCountdown();
  // Called after the bar is drawn, so this frame shows the state from before the call.
  StepChoiceCountdown();
  const LayerRecord& highlight = LayerTable[LayerClickIcon];
  if (highlight.state != 0) LayerRect(highlight, 255);
}

void DrawCrossMenu() {
  const Plane frame = ScreenPlane(FrameBuffer);
  const Plane pictureA = ScreenPlane(LayerPictureA);
  const Plane maskA = ScreenPlane(LayerPictureAMask);
  const Plane pictureB = ScreenPlane(LayerPictureB);
  const Plane maskB = ScreenPlane(LayerPictureBMask);
  for (const MenuObjectRecord& o : MenuObject) {
    // Here the number bit selects a picture rectangle, not digits: extra 0 takes it from
    // LayerPictureA, any other value from LayerPictureB. An object with both bits takes this
    // branch alone.
    if (o.kind & MenuObjectNumber) {
      const bool fromB = o.extra != 0;
      BlendRect(frame, Coord(o.x), Coord(o.y), Coord(o.w), Coord(o.h), fromB ? pictureB : pictureA,
                fromB ? &maskB : &maskA, Coord(o.srcX), Coord(o.srcY), 255);
    } else if (o.kind & MenuObjectPicture) {
      ObjectRect(o, 255);
    }
  }
  const LayerRecord& highlight = LayerTable[LayerClickIcon];
  if (highlight.state != 0) LayerRect(highlight, 255);
}

}  // namespace tsumugi::menu_drawing
