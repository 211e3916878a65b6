// The menu and choice drawing on the patterned scene of the compositor
// tests: every layer hidden, the tables empty, and the model's rectangles of
// the PartsSheet to hold the frames against.
#pragma once

#include <cstring>

#include "screen/compositor_fixture.h"
#include "state/menus.h"

namespace tsumugi::test {

class MenuDrawingTest : public CompositorHarness {
 protected:
  void SetUp() override { StartMenuScene(true); }

  void StartMenuScene(bool wide) {
    StartScene(wide);
    std::memset(MenuSlot, 0, sizeof MenuSlot);
    std::memset(MenuObject, 0, sizeof MenuObject);
    std::memset(MenuObjectSlide, 0, sizeof MenuObjectSlide);
    std::memset(MenuLink, 0, sizeof MenuLink);
    std::memset(TitleAnime, 0, sizeof TitleAnime);
  }

  // A rectangle of the PartsSheet through its mask.
  static void Parts(ModelFrame& model, int x, int y, int w, int h, int sx, int sy, int alpha) {
    const ModelPicture parts = ScreenPicture(PartsSheet);
    const ModelPicture mask = ScreenPicture(PartsSheetMask);
    model.Rect(x, y, w, h, parts, &mask, sx, sy, alpha);
  }
  // The same rectangle one row taller, from one row higher.
  static void PartsTaller(ModelFrame& model, int x, int y, int w, int h, int sx, int sy,
                          int alpha) {
    Parts(model, x, y - 1, w, h + 1, sx, sy - 1, alpha);
  }
  // Glyph cells of a text sheet held in `mask`, coloured by one fixed row of
  // the PartsSheet.
  static void PartsColouredText(ModelFrame& model, int x, int y, int w, int h, int sx, int sy,
                                const std::vector<uint8_t>& mask, int mx, int my) {
    const ModelPicture parts = ScreenPicture(PartsSheet);
    const ModelPicture text = TextSheet(mask);
    model.Rect(x, y, w, h, parts, sx, sy, &text, mx, my, 255, 0);
  }


 public:
  static MenuObjectRecord Object(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                                 int32_t srcY, int32_t kind) {
    MenuObjectRecord o{};
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    o.srcX = srcX;
    o.srcY = srcY;
    o.kind = kind;
    return o;
  }
};

}  // namespace tsumugi::test
