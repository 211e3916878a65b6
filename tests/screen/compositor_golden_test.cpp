// Whole scenes at both screen sizes, composed by the render step and held
// pixel by pixel against the blend formula.
#include <gtest/gtest.h>

#include "common/render_lock.h"
#include "screen/compositor_fixture.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::ModelPicture;
using test::SameFrame;
using test::ScreenPicture;
using test::TextSheet;

constexpr int kWindowColourAlpha = 160;

// The parameter picks the wide or the narrow screen, and positions are worked out from W and H so
// that one scene serves both.
class GoldenScene : public test::CompositorHarness, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StartScene(GetParam());
    // The sizes are read only after StartScene, because they depend on the game that was just
    // started.
    W = ScreenWidth;
    H = ScreenHeight;
    // This alpha of 160, not the 255 in the window's layer record, decides how strongly the body
    // is blended.
    SetUserWindowColor(10, 20, 30, kWindowColourAlpha);
    UserSettings.FontShadow = 1;
  }

  void SetLayer(int index, LayerRecord record) { LayerTable[index] = record; }

  // What the model expects of a shown message window body.
  void ModelWindowBody(ModelFrame& model) {
    const int rows = MessageWindowHeight;
    const ModelPicture parts = ScreenPicture(PartsSheet);
    const ModelPicture partsMask = ScreenPicture(PartsSheetMask);
    // The body spans the full width and takes its pixels from the same place on the parts sheet as
    // it has on screen, so source and target share the row H - rows.
    model.Rect(0, H - rows, W, rows, parts, &partsMask, 0, H - rows, kWindowColourAlpha);
  }

  int W = 0;
  int H = 0;
};

// The model repeats the order of the render step: background, characters, window body, name plate,
// text, and the screen fade over everything. Blends do not commute where they overlap, so swapping
// two steps changes the expected bytes.
TEST_P(GoldenScene, StoryScene) {
  const bool wide = GetParam();
  const int nameW = wide ? 136 : 120;
  const int nameH = wide ? 34 : 30;
  const int nameX = wide ? 9 : 0;
  const int nameY = wide ? 435 : 345;
  const int speaker = 3;
  const int shown = 30;  // the whole first line and four of the second
  {
    RenderLockGuard lock(RenderLock);
    //        x        y   srcX srcY width      height alpha imageId state speed
    SetLayer(LayerBackground, {0, 0, 0, 0, 0, 0, 200, 5, 1, 0});
    SetLayer(LayerCharacterA, {40, 24, 16, 8, 320, 400, 255, 1, 1, 0});
    // Runs off the right and the bottom edge: clipped to the screen.
    SetLayer(LayerCharacterB, {W - 200, 60, 0, 0, 320, H, 180, 2, 2, 2800});
    SetLayer(LayerMessageWindow, {0, 0, 0, 0, 0, MessageWindowHeight, 255, 0, 1, 0});
    // The height field holds 40 characters of text and the speed field the 30 already shown; in
    // state 1 only the shown ones are drawn.
    SetLayer(LayerMessageText, {MessageTextX, MessageTextY, 0, 0, 0, 40, 255, 0, 1, shown});
    // Name plates lie five to a row on the parts sheet. Speaker 3 is in column 3 of row 0, so on
    // the wide screen its source starts at 3 * 136 = 408, 0.
    SetLayer(LayerNameWindow, {nameX, nameY, (speaker % 5) * nameW, (speaker / 5) * nameH, nameW,
                               nameH, 255, speaker, 1, 255});
    SetLayer(LayerScreenFade, {0, 0, 0, 0, 0, 0, 100, 0, 2, 1593});
  }
  // The model copies the frame as it stands now. The background's alpha of 200 lets part of that
  // old frame through, so a copy taken after Render would be wrong.
  ModelFrame model(FrameBuffer);
  const ModelPicture parts = ScreenPicture(PartsSheet);
  const ModelPicture partsMask = ScreenPicture(PartsSheetMask);
  const ModelPicture a = ScreenPicture(LayerPictureA);
  const ModelPicture aMask = ScreenPicture(LayerPictureAMask);
  const ModelPicture b = ScreenPicture(LayerPictureB);
  const ModelPicture bMask = ScreenPicture(LayerPictureBMask);
  const ModelPicture colour = TextSheet(TextSheetColor);
  const ModelPicture glyphs = TextSheet(TextSheetGlyphs);

  model.Whole(ScreenPicture(BackgroundPicture), nullptr, 200);
  model.Rect(40, 24, 320, 400, a, &aMask, 16, 8, 255);
  model.Rect(W - 200, 60, 320, H, b, &bMask, 0, 0, 180);
  ModelWindowBody(model);
  model.Rect(nameX, nameY, nameW, nameH, parts, &partsMask, (speaker % 5) * nameW,
             (speaker / 5) * nameH, 255);
  // Shadow and glyph are drawn character by character, not in two passes, so where neighbouring
  // cells overlap a later shadow falls on an earlier glyph.
  for (int i = 0; i < shown; ++i) {
    const int c = i % 26;
    const int l = i / 26;
    const int cellW = c == 25 ? 2 * TextSheetCell : TextSheetCell;
    const int x0 = MessageTextX + c * TextPitch - 1;
    const int y0 = H - 2 - MessageTextY - TextGlyphRows + l * TextSheetCell;
    const int cellX = c * TextSheetCell;
    const int cellY = l * TextSheetCell;
    // The shadow sits one pixel right and down. Its row step of 0 reads row 31 of the parts sheet
    // for all glyph rows, and starting at W - 64 leaves just enough columns for the double-width
    // last cell.
    model.Rect(x0 + 1, y0 + 1, cellW, TextGlyphRows, parts, W - 64, 31, &glyphs, cellX, cellY,
               255, 0);
    model.Rect(x0, y0, cellW, TextGlyphRows, colour, cellX, cellY, &glyphs, cellX, cellY, 255);
  }
  model.Whole(ScreenPicture(TransitionPicture), nullptr, 100);

  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  // The pass lowered the window's alpha field to the window colour's.
  EXPECT_EQ(LayerTable[LayerMessageWindow].alpha, kWindowColourAlpha);
  // The presenter was handed the composed frame.
  ASSERT_FALSE(platform.frames.empty());
  const uint32_t corner = platform.frames.back().at(0, 0);
  // Rows are stored bottom-up, so the screen's top left pixel is the start of the last stored row,
  // not byte 0.
  const size_t topLeft = PixelOffset(0, 0, W, H);
  EXPECT_EQ(corner & 0xffffffu, uint32_t{FrameBuffer[topLeft]} |
                                    uint32_t{FrameBuffer[topLeft + 1]} << 8 |
                                    uint32_t{FrameBuffer[topLeft + 2]} << 16);
}

TEST_P(GoldenScene, TelopOverTheLastFrameWithRuleFade) {
  const int shown = 40;
  // Pitch and line distance differ on purpose from the message text's, so a telop drawn with the
  // message window's spacing would fail.
  const int telopPitch = TextPitch + 2;
  const int telopLine = TextSheetCell + 4;
  {
    RenderLockGuard lock(RenderLock);
    // Background state 0: the previous frame stays underneath.
    SetLayer(LayerBackground, {0, 0, 0, 0, 0, 0, 255, 5, 0, 0});
    SetLayer(LayerCharacterA, {64, 0, 0, 0, 256, 300, 128, 1, 1, 0});
    SetLayer(LayerMessageWindow, {0, 0, 0, 0, 0, MessageWindowHeight, 255, 0, 1, 0});
    // During a telop the text's y counts from the top, and the message
    // text step draws nothing.
    SetLayer(LayerMessageText, {100, 200, 0, 0, 0, shown, 230, 0, 1, shown});
    SetLayer(LayerTelop, {0, 0, 0, 0, telopPitch, telopLine, 220, 220, 1, 10});
    // The fade's own alpha is 120, but the model blends it at 255: in this state the mask alone
    // sets its strength.
    RuleFadeRecord = {0, 0, 0, 0, 0, 0, 120, 3, 0x4, 16};
  }
  ModelFrame model(FrameBuffer);
  const ModelPicture transition = ScreenPicture(TransitionPicture);
  const ModelPicture transitionMask = ScreenPicture(TransitionMask);
  const ModelPicture colour = TextSheet(TextSheetColor);
  const ModelPicture glyphs = TextSheet(TextSheetGlyphs);
  const ModelPicture a = ScreenPicture(LayerPictureA);
  const ModelPicture aMask = ScreenPicture(LayerPictureAMask);
  model.Rect(64, 0, 256, 300, a, &aMask, 0, 0, 128);
  ModelWindowBody(model);
  model.Whole(transition, &transitionMask, 220);
  for (int i = 0; i < shown; ++i) {
    const int c = i % 26;
    const int l = i / 26;
    const int cellW = c == 25 ? 2 * TextSheetCell : TextSheetCell;
    const int cellX = c * TextSheetCell;
    const int cellY = l * TextSheetCell;
    model.Rect(100 + c * telopPitch - 1, 200 - TextGlyphRows - 1 + l * telopLine, cellW,
               TextGlyphRows, colour, cellX, cellY, &glyphs, cellX, cellY, 230);
  }
  // The rule fade uses the same picture and mask as the telop's cover but comes after the text, so
  // it covers the characters too.
  model.Whole(transition, &transitionMask, 255);

  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GoldenScene, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "800x600" : "640x480";
                         });

}  // namespace
}  // namespace tsumugi
