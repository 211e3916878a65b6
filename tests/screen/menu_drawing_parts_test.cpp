// The objects of the menu scripts on screen: number displays, pictures and
// the sliding objects moving in once per composed frame; the extras menu's
// locked pictures; the movie menu; the menu slots over a panel background.
#include <gtest/gtest.h>

#include "menu_drawing_fixture.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::SameFrame;

// The parts layer gets an alpha of 200 so that the tests can tell which drawing uses it. Menu
// objects are expected at 255 in the plain menu, but at 200 in the movie menu.
class MenuParts : public test::MenuDrawingTest {
 protected:
  void SetUp() override {
    MenuDrawingTest::SetUp();
    GameMode = ModeMenu;
    LayerTable[LayerParts] = {0, 0, 0, 0, 0, 0, 200, 0, LayerStateShown, 0};
  }
  // The digits of a number display at the object's row.
  static void Digit(ModelFrame& model, const MenuObjectRecord& o, int digit, int x) {
    // The digits lie side by side in the sheet, one object width apart: a 5 at srcX 300 and width
    // 16 is read at column 380.
    Parts(model, x, o.y, o.w, o.h, o.srcX + digit * o.w, o.srcY, 255);
  }
};

TEST_F(MenuParts, NumberDisplaysShowOneTwoOrThreeDigits) {
  MenuObject[0] = Object(100, 40, 16, 20, 300, 10, MenuObjectNumber);
  MenuObject[0].value = 7;
  MenuObject[1] = Object(100, 80, 16, 20, 300, 10, MenuObjectNumber);
  MenuObject[1].value = 42;
  // With both bits set the object shows its number and its picture. The value 105 also checks that
  // a zero between other digits is drawn, while 7 and 42 have no leading zeros.
  MenuObject[2] = Object(100, 120, 16, 20, 300, 10, MenuObjectNumber | MenuObjectPicture);
  MenuObject[2].value = 105;
  ModelFrame model(FrameBuffer);
  // Hundreds at x, tens at x + w / 2 + 6, units at x + w + 12.
  Digit(model, MenuObject[0], 7, 128);
  Digit(model, MenuObject[1], 4, 114);
  Digit(model, MenuObject[1], 2, 128);
  Digit(model, MenuObject[2], 1, 100);
  Digit(model, MenuObject[2], 0, 114);
  Digit(model, MenuObject[2], 5, 128);
  Parts(model, 100, 120, 16, 20, 300, 10, 255);  // its picture after its number
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(MenuParts, ASlidingObjectIsDrawnFromItsCopyOnlyOnTheScreen) {
  MenuObject[0] = Object(100, 100, 64, 32, 40, 80, MenuObjectSliding);
  MenuObject[0].extra = 1;  // in from the left
  // The copy holds the part visible so far, and its extra is the step in pixels. It is drawn first
  // and moved afterwards, so this frame still shows 32 columns from source 72.
  MenuObjectSlide[0] = Object(24, 100, 32, 32, 72, 80, 0);
  MenuObjectSlide[0].extra = 8;
  MenuObject[1] = Object(100, 200, 64, 32, 40, 80, MenuObjectSliding);
  MenuObjectSlide[1] = Object(840, 200, 0, 32, 40, 80, 0);  // still right of the screen
  MenuObjectSlide[1].extra = 8;
  ModelFrame model(FrameBuffer);
  Parts(model, 24, 100, 32, 32, 72, 80, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  // The width grows by 8 while srcX falls by 8, so the right end of the source stays at 104, which
  // is the picture's own end, 40 + 64.
  EXPECT_EQ(MenuObjectSlide[0].w, 40);
  EXPECT_EQ(MenuObjectSlide[0].srcX, 64);
  EXPECT_EQ(MenuObjectSlide[1].x, 832);
}

TEST_F(MenuParts, AFadingSlideRisesToFullAlphaAndNoFurther) {
  MenuObject[0] = Object(100, 100, 64, 32, 40, 80, MenuObjectSliding);
  MenuObject[0].extra = 4;
  MenuObjectSlide[0] = Object(120, 100, 64, 32, 40, 80, 0);
  // For the fading directions extra is the alpha and value the frames still to wait. The alpha
  // rises before drawing, so this frame is already opaque, and it must stop at 255. The wait
  // counts down in the same frame.
  MenuObjectSlide[0].extra = 250;
  MenuObjectSlide[0].value = 5;
  ModelFrame model(FrameBuffer);
  Parts(model, 120, 100, 64, 32, 40, 80, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  EXPECT_EQ(MenuObjectSlide[0].extra, 255);
  EXPECT_EQ(MenuObjectSlide[0].value, 4);
}

// One slide from its starting records to its end: the object holds the target place and the
// direction, the copy the moving state.
struct SlideCase {
  const char* name;
  MenuObjectRecord object;
  MenuObjectRecord copy;
  int framesToStill;  // 0: it never stops sliding
};

class SlideTest : public MenuParts, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, MovesInAndBecomesAStillPicture) {
  const SlideCase& c = GetParam();
  MenuObject[0] = c.object;
  MenuObjectSlide[0] = c.copy;
  // A slide that does not end is watched for 60 frames, longer than any of the ending cases but
  // the one from the right.
  const int limit = c.framesToStill != 0 ? c.framesToStill : 60;
  for (int frame = 1; frame <= limit; ++frame) {
    Render();
    // Checking the kind before the last frame as well pins the exact frame of the change; a slide
    // that stops early fails here.
    if (frame < c.framesToStill || c.framesToStill == 0) {
      ASSERT_EQ(MenuObject[0].kind, MenuObjectSliding) << "frame " << frame;
    }
  }
  EXPECT_EQ(MenuObject[0].kind, c.framesToStill != 0 ? MenuObjectPicture : MenuObjectSliding);
}

// The object's extra is the direction: 0 from the right, 1 from the left, 2 from the top, 3 from
// the bottom, 4 fading leftwards and 5 fading rightwards.
MenuObjectRecord Sliding(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY,
                         int32_t direction) {
  MenuObjectRecord o = test::MenuDrawingTest::Object(x, y, w, h, srcX, srcY, MenuObjectSliding);
  o.extra = direction;
  return o;
}
// A copy coming from the left or the top starts with an empty size and its source at the far edge,
// such as 60 + 48 = 108, because that edge enters first. For the fading directions step is the
// starting alpha instead.
MenuObjectRecord Copy(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY,
                      int32_t step, int32_t wait = 0) {
  MenuObjectRecord o = test::MenuDrawingTest::Object(x, y, w, h, srcX, srcY, 0);
  o.extra = step;
  o.value = wait;
  return o;
}

// A last partial step costs a whole frame: from the right, the widened picture starts at 800 - 64
// = 736, and 636 pixels by 8 take 80 frames. The names become parts of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Directions, SlideTest,
    ::testing::Values(
        // To the edge in 5, widened in 8, then left by 8 until at 100: 80.
        SlideCase{"FromTheRight", Sliding(100, 50, 64, 32, 0, 0, 0), Copy(840, 50, 0, 32, 0, 0, 8), 93},
        // To 0 in 2, uncovered in 3, then right by 16 until at 100: 7.
        SlideCase{"FromTheLeft", Sliding(100, 50, 48, 32, 60, 0, 1), Copy(-32, 50, 0, 32, 108, 0, 16), 12},
        SlideCase{"FromTheTop", Sliding(40, 100, 64, 48, 0, 60, 2), Copy(40, -32, 64, 0, 0, 108, 16), 12},
        // Grown in 4 from the bottom, then up by 10 until at 300: 26.
        SlideCase{"FromTheBottom", Sliding(40, 300, 64, 40, 0, 0, 3), Copy(40, 600, 64, 0, 0, 0, 10), 30},
        // Ten frames of waiting, then two pixels a frame for 20 pixels.
        SlideCase{"FadingLeftAfterItsWait", Sliding(100, 50, 64, 32, 0, 0, 4), Copy(120, 50, 64, 32, 0, 0, 0, 10), 20},
        SlideCase{"FadingRight", Sliding(100, 50, 64, 32, 0, 0, 5), Copy(80, 50, 64, 32, 0, 0, 0), 10},
        // Already in place when its last phase begins: it keeps sliding.
        SlideCase{"InPlaceFromTheLeftStays", Sliding(100, 50, 64, 32, 0, 0, 1), Copy(100, 50, 64, 32, 0, 0, 8), 0},
        SlideCase{"InPlaceFromTheBottomStays", Sliding(40, 300, 64, 40, 0, 0, 3), Copy(40, 300, 64, 40, 0, 0, 8), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuParts, TheExtrasMenuShowsTheLockedLookOfLockedEntriesOnly) {
  GameMode = ModeExtrasMenu;
  MenuSlot[0] = {10, 20, 64, 30, 0, 0, 100, 200, MenuSlotPage, 0, 0, 5};
  MenuSlot[1] = {10, 60, 64, 30, 0, 0, 100, 200, MenuSlotSpecial, 0, 1, 6};
  MenuSlot[2] = {10, 100, 64, 30, 0, 0, 100, 200, MenuSlotPage, 0, 2, 7};
  // The entry is addressed by the last two fields of the slot, here 2 and 7. Slots 0 and 1 keep
  // their entries locked.
  SetOmakeAt(2, 7, 1);  // entry of slot 2 unlocked
  MenuObject[0] = Object(200, 20, 16, 20, 300, 10, MenuObjectNumber);
  MenuObject[0].value = 3;
  MenuObject[1] = Object(200, 60, 64, 30, 500, 40, MenuObjectPicture);
  ModelFrame model(FrameBuffer);
  // The locked look lies to the right of the slot's source column 100: one width for a page slot,
  // 164, and two widths for a special slot, 228.
  PartsTaller(model, 10, 20, 64, 30, 164, 200, 255);
  Parts(model, 228, 20, 16, 20, 348, 10, 255);
  PartsTaller(model, 10, 60, 64, 30, 228, 200, 255);
  PartsTaller(model, 200, 60, 64, 30, 500, 40, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(MenuParts, TheMovieMenuDrawsAtThePartsAlphaAndShowsTheSlotOfItsMode) {
  GameMode = ModeTempMovie;
  MenuObject[0] = Object(0, 500, 800, 100, 0, 0, 1);
  // Index 17 is the last object this menu draws. Slots 18 and 19 are two looks of one item, and
  // the setting decides which of them appears.
  MenuObject[17] = Object(16, 16, 64, 16, 80, 80, 3);
  MenuObject[18] = Object(16, 100, 64, 16, 80, 80, 1);  // past the menu's objects
  MenuSlot[18] = {600, 520, 64, 24, 700, 10, 0, 0, 1, 0, 0, 0};
  MenuSlot[19] = {600, 560, 64, 24, 700, 40, 0, 0, 1, 0, 0, 0};
  LayerTable[LayerClickIcon] = {40, 40, 8, 8, 32, 32, 255, 0, LayerStateShown, 0};
  for (const uint8_t automatic : {0, 1}) {
    UserSettings.MovieModeAutoMatic = automatic;
    ModelFrame model(FrameBuffer);
    PartsTaller(model, 0, 500, 800, 100, 0, 0, 200);
    PartsTaller(model, 16, 16, 64, 16, 80, 80, 200);
    if (automatic)
      PartsTaller(model, 600, 560, 64, 24, 700, 40, 200);
    else
      PartsTaller(model, 600, 520, 64, 24, 700, 10, 200);
    // The highlight follows the alpha of the parts layer too, although its own record says 255.
    Parts(model, 40, 40, 32, 32, 8, 8, 200);
    Render();
    EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels)) << int{automatic};
  }
}

TEST_F(MenuParts, NoPartsAreDrawnWhileThePartsLayerIsOff) {
  LayerTable[LayerParts].state = 0;
  // The object alone would be drawn, so the unchanged frame shows that the layer's state governs
  // it.
  MenuObject[0] = Object(0, 0, 64, 64, 0, 0, MenuObjectPicture);
  ModelFrame model(FrameBuffer);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

}  // namespace
}  // namespace tsumugi
