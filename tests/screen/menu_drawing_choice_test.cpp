// The choice modes on screen: the buttons with the texts of the options
// shown so far, the hover highlight, the countdown bar with its flash, strip
// and pips, and the cross menu's pictures.
#include <gtest/gtest.h>

#include "menu_drawing_fixture.h"
#include "script/commands_choice.h"
#include "state/choices.h"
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
using test::ScreenPicture;

// Each test sets the mode and the records, builds the expected frame from FrameBuffer before
// rendering, then compares. The model must draw in the renderer's order wherever rectangles
// overlap, as text over button and highlight over both.
class ChoiceDrawing : public test::MenuDrawingTest {
 protected:
  // Option i's text over its button: 26 cells of 32 pixels at a 24-pixel
  // pitch, rows 1-31 of its band, coloured by the row at (W - 32, 127).
  static void OptionText(ModelFrame& model, int option, int buttonY) {
    // The cells overlap by 8 pixels, being 32 wide at a pitch of 24. Option 1, for example, reads
    // its glyphs from mask rows 33 to 63.
    for (int c = 0; c < 26; ++c)
      PartsColouredText(model, 182 + 24 * c, buttonY + 12, 32, 31, ScreenWidth - 32, 127,
                        TransitionMask, 32 * c, 32 * option + 1);
  }
};

TEST_F(ChoiceDrawing, ButtonsTheTextsShownSoFarAndTheHighlight) {
  GameMode = ModeChoice3;
  // The speed field of the selection layer holds the number of options whose text is out so far.
  // With 2 here, the third button appears without its text.
  LayerTable[LayerSelection] = {0, 0, 0, 0, 0, 0, 0, 1, LayerStateShown, 2};
  for (int i = 0; i < 3; ++i) MenuObject[i] = Object(76, 168 + 78 * i, 664, 48, 76, 48 + 48 * (i % 2), 1);
  MenuObject[3] = Object(76, 400, 664, 48, 76, 48, 1);  // past the choice's count
  // The highlight lies exactly on the second button, at y 168 + 78 = 246, so the final picture
  // depends on its being drawn after that button and its text.
  LayerTable[LayerClickIcon] = {76, 246, 76, 0, 664, 48, 255, 0, LayerStateShown, 0};
  ModelFrame model(FrameBuffer);
  for (int i = 0; i < 3; ++i) {
    Parts(model, 76, 168 + 78 * i, 664, 48, 76, 48 + 48 * (i % 2), 255);
    if (i < 2) OptionText(model, i, 168 + 78 * i);
  }
  Parts(model, 76, 246, 664, 48, 76, 0, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(ChoiceDrawing, AButtonWithoutWidthOrKindShowsOnlyItsText) {
  GameMode = ModeTelop;
  LayerTable[LayerSelection] = {0, 0, 0, 0, 0, 0, 2, 0, LayerStateChoicePresentation, 2};
  // The first object has a kind but no width, the second a width but no kind; either lack
  // suppresses the button. The text takes only its row from the object: it starts at x 182
  // although both objects lie at x 0.
  MenuObject[0] = Object(0, 206, 0, 48, 76, 48, 1);
  MenuObject[1] = Object(0, 284, 96, 48, 76, 48, 0);
  ModelFrame model(FrameBuffer);
  OptionText(model, 0, 206);
  OptionText(model, 1, 284);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(ChoiceDrawing, NothingOfTheButtonsWhileTheSelectionIsOff) {
  GameMode = ModeChoice2;
  MenuObject[0] = Object(76, 206, 664, 48, 76, 48, 1);
  // Two texts count as shown, yet the state left at zero by the scene keeps both buttons and texts
  // away. The highlight has a state of its own and is still drawn.
  LayerTable[LayerSelection].speed = 2;
  // A text choice's row highlight.
  LayerTable[LayerClickIcon] = {0, 520, 0, 0, 800, 32, 255, 0, LayerStateShown, 0};
  ModelFrame model(FrameBuffer);
  Parts(model, 0, 520, 800, 32, 0, 0, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(ChoiceDrawing, TheButtonCommandsTextIsDrawnOverItsButtons) {
  GameMode = ModeText;
  ScriptCommandArgs args{};
  args.i[0] = 0;
  std::strcpy(args.s[0], "\x82\xa0\x82\xa2");  // あい
  std::strcpy(args.s[1], "\x82\xa4");          // う
  // The command switches to the two-option mode and lays out the buttons at rows 206 and 284. It
  // has to run before the model is built, because OptionText reads the glyphs that the command put
  // into TransitionMask.
  CommandSetSelectEx(args);
  ASSERT_EQ(GameMode, ModeChoice2);
  ModelFrame model(FrameBuffer);
  Parts(model, 76, 206, 664, 48, 76, 48, 255);
  OptionText(model, 0, 206);
  Parts(model, 76, 284, 664, 48, 76, 48, 255);
  OptionText(model, 1, 284);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  // The glyphs are in the sheet where the model took them from.
  size_t covered = 0;
  // Model and renderer read the same mask, so a blank one would give equal frames as well. The sum
  // runs over two bands of 32 rows, 880 pixels wide with three bytes each.
  for (size_t i = 0; i < 880 * 64 * 3; ++i) covered += TransitionMask[i] != 0;
  EXPECT_GT(covered, 100u);
}

TEST_F(ChoiceDrawing, TheCountdownBarItsFlashTheOddStripAndThePips) {
  GameMode = ModeChoice3;
  MenuObjectRecord& bar = MenuObject[kCountdownObject];
  bar = Object(0, 400, 800, 32, 0, 340, CountdownCounting);
  // For the countdown bar, value is the alpha and aux1 the remaining count. The strip of an odd
  // count shares the bar's alpha of 100, while the flash and the pips are drawn at 255.
  bar.value = 100;
  bar.aux1 = 7;
  bar.extra = 1000;  // frames per count: the count stays
  MenuObjectRecord& flash = MenuObject[kCountdownTimeoutObject];
  flash = Object(0, 400, 800, 8, 0, 372, 1);
  ModelFrame model(FrameBuffer);
  Parts(model, 0, 400, 800, 32, 0, 340, 100);
  Parts(model, 0, 400, 800, 8, 0, 372, 255);
  Parts(model, 643, 400, 112, 32, 643, 308, 100);
  // The pips run leftwards from x 627 in steps of 16, so a count of 7 ends at x 531.
  for (int k = 0; k < 7; ++k) Parts(model, 627 - 16 * k, 406, 16, 20, 400, 300, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  // The flash is drawn at its old height of 8 and grows afterwards, which is why the model above
  // uses 8.
  EXPECT_EQ(flash.h, 16) << "the flash grows 8 rows a frame";
  EXPECT_EQ(bar.aux0, 1) << "the countdown moved one frame";
  // An even count shows no strip.
  bar.aux1 = 6;
  flash.kind = 0;
  ModelFrame even(FrameBuffer);
  Parts(even, 0, 400, 800, 32, 0, 340, 100);
  for (int k = 0; k < 6; ++k) Parts(even, 627 - 16 * k, 406, 16, 20, 400, 300, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, even.pixels));
}

TEST_F(ChoiceDrawing, TheFlashShakesSixteenFramesAtFullHeight) {
  GameMode = ModeTelop;
  MenuObject[kCountdownObject] = Object(0, 400, 800, 32, 0, 340, 0);
  MenuObjectRecord& flash = MenuObject[kCountdownTimeoutObject];
  flash = Object(0, 400, 800, 16, 0, 372, 1);
  // A leftover count must be cleared while the flash is still growing, so that the shake begins
  // from zero.
  flash.extra = 9;
  Render();
  EXPECT_EQ(flash.h, 24);
  EXPECT_EQ(flash.extra, 0);
  Render();
  EXPECT_EQ(flash.h, 32);
  // Even frames sit three rows above the resting row 400 and odd frames three below; after the
  // sixteenth the flash returns to 400 and stays there.
  for (int frame = 0; frame < 16; ++frame) {
    Render();
    EXPECT_EQ(flash.h, 32);
    EXPECT_EQ(flash.y, frame % 2 == 0 ? 397 : 403) << frame;
  }
  Render();
  EXPECT_EQ(flash.y, 400);
  Render();
  EXPECT_EQ(flash.y, 400);
}

TEST_F(ChoiceDrawing, TheCrossMenuTakesItsPicturesFromTheLayerPicturesOrTheParts) {
  GameMode = ModeCrossMenu;
  // In this mode the number bit selects a layer picture instead of digits, and extra chooses
  // between B (1) and A (0). Objects with just the picture bit come from the PartsSheet.
  MenuObject[0] = Object(8, 8, 104, 110, 200, 16, MenuObjectNumber);
  MenuObject[0].extra = 1;
  MenuObject[1] = Object(120, 8, 104, 110, 40, 30, MenuObjectNumber | MenuObjectPicture);
  MenuObject[2] = Object(240, 8, 104, 110, 300, 60, MenuObjectPicture);
  MenuObject[47] = Object(360, 200, 64, 32, 0, 0, MenuObjectPicture);
  LayerTable[LayerClickIcon] = {120, 8, 0, 500, 104, 110, 255, 0, LayerStateShown, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture a = ScreenPicture(LayerPictureA), aMask = ScreenPicture(LayerPictureAMask);
  const ModelPicture b = ScreenPicture(LayerPictureB), bMask = ScreenPicture(LayerPictureBMask);
  model.Rect(8, 8, 104, 110, b, &bMask, 200, 16, 255);
  model.Rect(120, 8, 104, 110, a, &aMask, 40, 30, 255);
  Parts(model, 240, 8, 104, 110, 300, 60, 255);
  Parts(model, 360, 200, 64, 32, 0, 0, 255);
  // The highlight comes last and covers the second object, which lies at the same place.
  Parts(model, 120, 8, 104, 110, 0, 500, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

}  // namespace
}  // namespace tsumugi
