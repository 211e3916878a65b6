// The list menu of save files on screen: the highlight, the hovered file's
// thumbnail and date while a row is hovered, the page items, the rows'
// labels and numbers, on both screen sizes.
#include <gtest/gtest.h>

#include "menu_drawing_fixture.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::ModelPicture;
using test::SameFrame;
using test::TextSheet;

struct ListCase {
  bool wide;
  int32_t hovered;  // LayerClickIcon speed
};

class ListMenu : public test::MenuDrawingTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  void SetUp() override {
    StartMenuScene(GetParam().wide);
    test::FillPattern(SystemSheet, 77);
    GameMode = ModeListMenu;
    LayerTable[LayerParts].state = LayerStateShown;
  }
};

TEST_P(ListMenu, DrawsTheRowsAndThePreviewOfTheHoveredOne) {
  const bool wide = GetParam().wide;
  const int32_t hovered = GetParam().hovered;
  for (int row = 0; row < 20; ++row) MenuSlot[row] = {40, 60 + 30 * row, 400, 20, 0, 0, 0, 0, 1, row * 3, 0, 1};
  MenuSlot[16] = {500, 20, 96, 24, 200, 300, 96, 0, MenuSlotPage, 0, 0, 0};
  LayerTable[LayerClickIcon] = {36, 56, 240, 520, 440, 32, 255, 0, LayerStateShown, hovered};
  LayerTable[LayerMessageText].height = 28;  // a date label of two lines
  MenuObject[0] = Object(600, 500, 96, 40, 8, 16, 1);

  ModelFrame model(FrameBuffer);
  Parts(model, 36, 56, 440, 32, 240, 520, 255);
  if (hovered < 14) {
    const ModelPicture thumbnail{&SystemSheet, 256, 192, false};
    model.Rect(wide ? 518 : 365, wide ? 128 : 48, 256, 192, thumbnail, nullptr, 0, 0, 255);
    const ModelPicture colour = TextSheet(TextSheetColor);
    const ModelPicture glyphs = TextSheet(TextSheetGlyphs);
    for (int i = 0; i < 28; ++i) {
      const int c = i % 26, l = i / 26;
      if (wide)
        model.Rect(540 + 19 * c, ScreenHeight - 263 + 35 * l, c == 25 ? 48 : 32, 33, colour, 32 * c,
                   32 * l, &glyphs, 32 * c, 32 * l, 255);
      else
        model.Rect(410 + 20 * c, ScreenHeight - 221 + 24 * l, c == 25 ? 32 : 24, 21, colour, 24 * c,
                   24 * l, &glyphs, 24 * c, 24 * l, 255);
    }
  }
  Parts(model, 500, 20, 96, 24, 296, 300, 255);
  // The label bands go down the whole TransitionMask, past a text sheet's
  // 160 rows.
  const ModelPicture parts = test::ScreenPicture(PartsSheet);
  const ModelPicture labels{&TransitionMask, kTextSheetWidth,
                            static_cast<int>(TransitionMask.size() / (kTextSheetWidth * 3)), true};
  ASSERT_GT(labels.h, wide ? 14 * 32 : 19 * 24);
  if (wide) {
    for (int row = 0; row < 14; ++row)
      for (int c = 0; c < 18; ++c)
        model.Rect(40 + 24 * c, 59 + 30 * row, 32, 32, parts, 416, 552, &labels, 32 * c, 32 * row,
                   255, 0);
  } else {
    // Row 16 is the page item's slot, and its band is drawn at its place.
    for (int row = 0; row < 20; ++row)
      model.Rect(MenuSlot[row].x, MenuSlot[row].y - 1, 288, 21, parts, 320, 21, &labels, 0,
                 24 * row, 255, 0);
  }
  for (int row = 0; row < 14; ++row) {
    const int n = row * 3 + 1;
    const int top = 60 + 30 * row + (wide ? 4 : 1);
    const int digitRow = wide ? ScreenHeight - 16 : 42;
    const int digitX = wide ? 640 : 480;
    if (n >= 10) {
      Parts(model, wide ? 16 : 12, top, 16, 16, digitX + 16 * (n / 10), digitRow, 255);
      Parts(model, wide ? 30 : 26, top, 16, 16, digitX + 16 * (n % 10), digitRow, 255);
    } else {
      Parts(model, wide ? 25 : 21, top, 16, 16, digitX + 16 * n, digitRow, 255);
    }
  }
  PartsTaller(model, 600, 500, 96, 40, 8, 16, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

INSTANTIATE_TEST_SUITE_P(Screens, ListMenu,
                         ::testing::Values(ListCase{true, 3}, ListCase{true, 14}, ListCase{false, 0},
                                           ListCase{false, 15}));

}  // namespace
}  // namespace tsumugi
