// The reduced composition of the save thumbnails into the snapshot surface,
// in the layout of each screen size.
#include <gtest/gtest.h>

#include "common/render_lock.h"
#include "screen/compositor_fixture.h"
#include "screen/snapshot.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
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

// The parameter is true for the 800x600 screen and false for the 640x480 one. It picks the scene
// that is started and, in the first test, the layout the model expects.
class Snapshot : public test::CompositorHarness, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StartScene(GetParam());
    SetUserWindowColor(0, 0, 0, 255);
  }
};

TEST_P(Snapshot, ComposesTheWindowAndTextInTheLayoutOfTheScreen) {
  const bool wide = GetParam();
  const int W = ScreenWidth;
  const int H = ScreenHeight;
  UserSettings.FontShadow = 1;
  const int shown = 28;
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, MessageWindowHeight, 230, 0, 1, 0};
  // The alpha is left at 0 on purpose for the check below: the strip is modelled at 230, a value
  // that can only come from the window's record.
  LayerTable[16] = {300, 100, 10, 20, 96, 24, 0, 1, 1, 0};
  LayerTable[17] = {40, 60, 70, 80, 32, 16, 0, 0, 1, 0};  // only while the window is opaque
  // The record says 255, yet the name window is modelled at the window's 230.
  LayerTable[LayerNameWindow] = {9, 200, 136, 0, 136, 32, 255, 1, 1, 255};
  LayerTable[LayerMessageText] = {MessageTextX, MessageTextY, 0, 0, 0, shown, 250, 0, 1, shown};
  MessageHistory.records[0].voice = 3;
  ModeFlagButton = {500, 40, 378, 183, 24, 24, 8, 1, 30};

  ModelFrame model(GdiPresentSurface);
  for (int i = 0; i < 4; ++i) model.pixels[i] = 0;
  model.Whole(ScreenPicture(BackgroundPicture), nullptr, 255);
  const ModelPicture parts = ScreenPicture(PartsSheet);
  const ModelPicture partsMask = ScreenPicture(PartsSheetMask);
  // Source and destination start on the same row. The narrow screen takes only the bottom 100
  // rows, 380 to 479.
  const int rows = wide ? MessageWindowHeight : 100;
  model.Rect(0, H - rows, W, rows, parts, &partsMask, 0, H - rows, 230);
  model.Rect(300, 100, 96, 24, parts, &partsMask, 10, 20, 230);
  model.Rect(580, 353, 24, 24, parts, &partsMask, 208, 20, 255);
  // The button draws twice, moved along the sheet by the 30 and then by the 8 of its record, from
  // columns 408 and 386. Its height of 24 gives 25 rows.
  model.Rect(500, 40, 24, 25, parts, &partsMask, 378 + 30, 183, 230);
  model.Rect(500, 40, 24, 25, parts, &partsMask, 378 + 8, 183, 230);
  model.Rect(9, 200, 136, 32, parts, &partsMask, 136, 0, 230);
  const ModelPicture colour = TextSheet(TextSheetColor);
  const ModelPicture glyphs = TextSheet(TextSheetGlyphs);
  for (int i = 0; i < shown; ++i) {
    const int c = i % 26;
    const int l = i / 26;
    // The narrow layout of the thumbnails; the wide one as the scene shows it.
    const int cell = wide ? 32 : 24;
    // The last cell of a row is twice as wide: 64 pixels on the wide screen, 48 on the narrow one.
    const int cellW = c == 25 ? 2 * cell : cell;
    const int x = wide ? MessageTextX - 1 + 24 * c : 59 + 20 * c;
    const int y = wide ? H - 2 - MessageTextY - 32 + 32 * l : H - 90 + 24 * l;
    const int glyphRows = wide ? 32 : 21;
    const int shadowX = wide ? W - 64 : 608;
    const int shadowY = wide ? 31 : H - 1;
    // Shadow and glyph go down in pairs. Neighbouring cells overlap (24 apart but 32 wide, or 20
    // apart but 24 wide), so drawing all shadows first would give other pixels.
    model.Rect(x + 1, y + 1, cellW, glyphRows, parts, shadowX, shadowY, &glyphs, c * cell,
               l * cell, 250, 0);
    model.Rect(x, y, cellW, glyphRows, colour, c * cell, l * cell, &glyphs, c * cell, l * cell,
               250);
  }
  const std::vector<uint8_t> frameBefore = FrameBuffer;
  {
    RenderLockGuard lock(RenderLock);
    EXPECT_TRUE(ComposeSnapshotToDib());
  }
  EXPECT_TRUE(SameFrame(GdiPresentSurface, model.pixels));
  // The strip takes the window's alpha; the scene's frame is untouched.
  EXPECT_EQ(LayerTable[16].alpha, 230);
  EXPECT_EQ(FrameBuffer, frameBefore);
}

TEST_P(Snapshot, WithoutTheWindowOnlyTheBackgroundAndText) {
  // Both layers below are in the shown state with a visible alpha, so it is the mode that keeps
  // them out of the snapshot.
  GameMode = ModeWindowHidden;
  UserSettings.FontShadow = 0;
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, MessageWindowHeight, 230, 0, 1, 0};
  LayerTable[LayerNameWindow] = {9, 200, 136, 0, 136, 32, 255, 1, 1, 255};
  ModelFrame model(GdiPresentSurface);
  for (int i = 0; i < 4; ++i) model.pixels[i] = 0;
  model.Whole(ScreenPicture(BackgroundPicture), nullptr, 255);
  EXPECT_TRUE(ComposeSnapshotToDib());
  EXPECT_TRUE(SameFrame(GdiPresentSurface, model.pixels));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Snapshot, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "800x600" : "640x480";
                         });

}  // namespace
}  // namespace tsumugi
