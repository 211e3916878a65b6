/*
 * Tests points against buttons, blends a button's normal look into the FrameBuffer, and turns the
 * shared hover highlight on and off through its layer record under RenderLock.
 */
#include "system/screen_button.h"

#include "common/render_lock.h"
#include "screen/compositor_draw.h"

namespace tsumugi {

bool ScreenButtonContains(const ScreenButton& b, int32_t px, int32_t py) {
  // The sums are 64-bit so that a far edge cannot overflow. With x = 10 and w = 5, the points 10
  // to 15 count.
  return int64_t{b.x} <= px && px <= int64_t{b.x} + b.w && int64_t{b.y} <= py &&
         py <= int64_t{b.y} + b.h;
}

void DrawScreenButton(const ScreenButton& b, PictureBuffer& sheet, PictureBuffer& sheetMask) {
  const Plane colour = ScreenPlane(sheet);
  const Plane mask = ScreenPlane(sheetMask);
  BlendRect(ScreenPlane(FrameBuffer), b.x, b.y, b.w, b.h, colour, &mask, b.srcX, b.srcY, 255);
}

void ShowHoverHighlight(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY,
                        int32_t hovered) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& r = HoverHighlight();
  r.x = x;
  r.y = y;
  r.width = w;
  r.height = h;
  r.srcX = srcX;
  r.srcY = srcY;
  r.alpha = 255;
  r.state = LayerStateShown;
  r.speed = hovered;
}

void HideHoverHighlight() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& r = HoverHighlight();
  // imageId is left alone, so a screen can still tell which preview it has loaded.
  r.state = 0;
  r.alpha = 0;
  r.speed = HoverNone;
}

}  // namespace tsumugi
