// The steps of the scene composition one by one: which layer hides which,
// the window's alphas and buttons, the quick-save notice, the width rule and
// the clipping, the click icons and the name template.
#include <gtest/gtest.h>

#include "screen/compositor_fixture.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/window_layout.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::ModelPicture;
using test::SameFrame;
using test::ScreenPicture;

// Each test fills the layer tables, builds the expected frame by hand and compares it with what
// Render leaves in FrameBuffer. The model is made before Render, because it starts from the frame
// as it stands: a test that models no rectangle expects the frame to stay unchanged.
class SceneStep : public test::CompositorHarness {
 protected:
  void SetUp() override { StartWide(true); }
  // Kept apart from SetUp so that the narrow fixture can start on the other screen with the same
  // colour and without text shadows.
  void StartWide(bool wide) {
    StartScene(wide);
    SetUserWindowColor(1, 2, 3, kColourAlpha);
    UserSettings.FontShadow = 0;
  }

  // A rectangle of the PartsSheet through its mask.
  void ModelParts(ModelFrame& model, int x, int y, int w, int h, int sx, int sy, int alpha) {
    const ModelPicture parts = ScreenPicture(PartsSheet);
    const ModelPicture mask = ScreenPicture(PartsSheetMask);
    model.Rect(x, y, w, h, parts, &mask, sx, sy, alpha);
  }

  // The upper limit a fading window's alpha is held to. The fade tests start from 250 and 200,
  // above it, so that the cap shows.
  static constexpr int kColourAlpha = 160;
};

TEST_F(SceneStep, ACharacterEffectShowsItsSlotAloneAtFullStrength) {
  // The effect state overrides the record's own alpha of 10: the model draws slot A at 255. The
  // other two layers are shown and opaque but get no rectangle, since the effect hides them.
  LayerTable[LayerCharacterA] = {8, 8, 0, 0, 64, 64, 10, 1, LayerStateCharacterEffect, 0};
  LayerTable[LayerCharacterB] = {0, 0, 0, 0, 128, 128, 255, 1, 1, 0};
  LayerTable[LayerCharacterChange] = {0, 0, 0, 0, 128, 128, 255, 1, 1, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture a = ScreenPicture(LayerPictureA);
  const ModelPicture aMask = ScreenPicture(LayerPictureAMask);
  model.Rect(8, 8, 64, 64, a, &aMask, 0, 0, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(SceneStep, CharactersAndTheChangeLayerInOrder) {
  LayerTable[LayerCharacterA] = {0, 0, 0, 0, 128, 96, 90, 1, 1, 0};
  LayerTable[LayerCharacterB] = {64, 32, 8, 0, 128, 96, 200, 1, 4, 0};
  LayerTable[LayerCharacterChange] = {32, 16, 40, 40, 96, 64, 130, 3, 0x80, 0};
  // All three rectangles meet in columns 64 to 127 and rows 32 to 79. They are translucent there,
  // so a change of the drawing order changes the pixels. The states 1, 4 and 0x80 all draw in the
  // same way.
  ModelFrame model(FrameBuffer);
  const ModelPicture a = ScreenPicture(LayerPictureA), aMask = ScreenPicture(LayerPictureAMask);
  const ModelPicture b = ScreenPicture(LayerPictureB), bMask = ScreenPicture(LayerPictureBMask);
  const ModelPicture t = ScreenPicture(TransitionPicture), tMask = ScreenPicture(TransitionMask);
  model.Rect(0, 0, 128, 96, a, &aMask, 0, 0, 90);
  model.Rect(64, 32, 128, 96, b, &bMask, 8, 0, 200);
  model.Rect(32, 16, 96, 64, t, &tMask, 40, 40, 130);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// Rectangles are refused by their requested width and clipped afterwards.
struct RectCase {
  const char* what;
  LayerRecord layer;
};

class CharacterRect : public SceneStep, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CharacterRect, DrawsWhatLiesInsideBothPictures) {
  LayerTable[LayerCharacterA] = GetParam().layer;
  ModelFrame model(FrameBuffer);
  const LayerRecord& l = GetParam().layer;
  const ModelPicture a = ScreenPicture(LayerPictureA), aMask = ScreenPicture(LayerPictureAMask);
  // The model gets the raw rectangle, unclipped, so it has to apply the width rule and the
  // clipping by itself.
  model.Rect(l.x, l.y, l.width, l.height, a, &aMask, l.srcX, l.srcY, l.alpha);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// Clipping moves the source along with the destination. At x -21 a width of 64 leaves 43 columns,
// read from source column 21 on; y -7 leaves 33 of 40 rows. Source column 780 leaves 20 columns of
// an 800 pixel sheet, and source row 590 leaves 10 rows. A negative source moves the destination
// instead: -13 starts the drawing 13 pixels further right. The huge case has sides of 2^24, whose
// product does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterRect,
    ::testing::Values(
        RectCase{"width100", {10, 10, 0, 0, 100, 50, 255, 1, 1, 0}},
        RectCase{"width104", {10, 10, 0, 0, 104, 50, 255, 1, 1, 0}},
        RectCase{"offTheLeftAndTop", {-21, -7, 0, 0, 64, 40, 200, 1, 1, 0}},
        RectCase{"sourcePastTheSheet", {100, 100, 780, 590, 64, 40, 200, 1, 1, 0}},
        RectCase{"negativeSource", {100, 100, -13, -5, 64, 40, 200, 1, 1, 0}},
        RectCase{"pastTheRightAndBottom", {790, 595, 0, 0, 64, 40, 255, 1, 1, 0}},
        RectCase{"wholyOutside", {5000, -5000, 0, 0, 64, 40, 255, 1, 1, 0}},
        RectCase{"hugeRectangle", {0, 0, 0, 0, 1 << 24, 1 << 24, 100, 1, 1, 0}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return info.param.what; });

TEST_F(SceneStep, AWindowFadeIsCappedForTheBodyButNotForTheButtons) {
  // State 2 is a running fade. The body draws at the smaller of 250 and 160, and the 160 is
  // written back to the record. The button must still get 250, so its alpha has to be taken before
  // the cap is stored.
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, MessageWindowHeight, 250, 0, 2, 1593};
  // A strip without size draws nothing itself, but it has to be in the shown state for the buttons
  // to appear.
  LayerTable[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  WindowLayoutTable[LayoutOption] = {600, 500, 64, 24, 40, 60, 0, 0, 1, 0, 0, 0};
  ModelFrame model(FrameBuffer);
  const int rows = MessageWindowHeight;
  ModelParts(model, 0, 600 - rows, 800, rows, 0, 600 - rows, kColourAlpha);
  ModelParts(model, 600, 500, 64, 24, 40, 60, 250);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  EXPECT_EQ(LayerTable[LayerMessageWindow].alpha, kColourAlpha);
}

TEST_F(SceneStep, TheWindowPictureBodyAndTheSidePieces) {
  // The buffers need their full size before the patterns are written into them.
  WindowPicture.resize(PictureBufferBytes());
  WindowPictureMask.resize(PictureBufferBytes());
  test::FillPattern(WindowPicture, 77);
  test::FillMaskPattern(WindowPictureMask, 78);
  // The window's alpha of 0 does not reach the picture or the pieces; all of them are expected at
  // 255.
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, MessageWindowHeight, 0, 0, 1, 0};
  WindowLayoutTable[LayoutWindow] = {16, 400, 768, 190, 0, 300, 0, 0, 1, 0, 0, 0};
  WindowLayoutTable[LayoutSubWindow] = {0, 0, 200, 40, 8, 8, 0, 0, 1, 0, 0, 0};
  // The side menu shows only while it is open and meant to be shown.
  WindowLayoutTable[LayoutSideMenu] = {700, 0, 96, 300, 300, 0, 0, 0, 1, 0, 1, 0};
  // The side parts do not depend on the side menu: they are modelled although the menu above them
  // stays hidden.
  WindowLayoutTable[LayoutSideParts] = {700, 300, 96, 32, 300, 300, 0, 0, 1, 0, 0, 0};
  // The lock's source moves right by its width while it is locked.
  WindowLayoutTable[LayoutSideMenuLock] = {700, 340, 32, 32, 400, 400, 0, 0, 1, 0, 0, 1};
  WindowLayoutTable[LayoutWindowParts + 3] = {300, 20, 48, 48, 500, 10, 0, 0, 1, 0, 0, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture picture = ScreenPicture(WindowPicture);
  const ModelPicture pictureMask = ScreenPicture(WindowPictureMask);
  // The window picture draws at the parts alpha, 255 while the window shows.
  model.Rect(16, 400, 768, 190, picture, &pictureMask, 0, 300, 255);
  ModelParts(model, 0, 0, 200, 40, 8, 8, 255);
  ModelParts(model, 700, 300, 96, 32, 300, 300, 255);
  ModelParts(model, 700, 340, 32, 32, 432, 400, 255);
  ModelParts(model, 300, 20, 48, 48, 500, 10, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// The button looks: pressed (26 rows down) and toggled on (68 pixels right).
struct ButtonCase {
  const char* what;
  // Index of the button's record in WindowLayoutTable.
  int record;
  bool voice;
  int32_t clickWait;
  int32_t mode;
  // Goes into both AutoMode and SkipMode; which of the two matters depends on the record under
  // test.
  uint8_t autoMode;
  // Chooses the other window form: the strip layer is switched off and the window geometry layer
  // is switched on in its place.
  bool windowEx;
  // Stored as the strip's imageId. The save and quick-load cases draw only when it is not 0.
  int32_t stripKind;
  bool drawn;
  // Shift of the source rectangle from its place at (100, 200); the destination does not move.
  int dx, dy;
};

class WindowButton : public SceneStep, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(WindowButton, DrawsInItsLook) {
  const ButtonCase& c = GetParam();
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  LayerTable[16] = {0, 0, 0, 0, 0, 0, 0, c.stripKind, c.windowEx ? 0 : 1, 0};
  // With the strip off, this state alone lets the buttons draw. The two are set against each other
  // so that each case tests one form.
  AuxLayerTable[AuxWindowGeometry].state = c.windowEx ? 1 : 0;
  WindowLayoutTable[c.record] = {400, 300, 40, 20, 100, 200, 0, 0, 1, 0, 0, 0};
  MessageHistory.records[0].voice = c.voice ? 12 : 0;
  ClickWaitCount = c.clickWait;
  GameMode = c.mode;
  AutoMode = c.autoMode;
  SkipMode = c.autoMode;
  ModelFrame model(FrameBuffer);
  if (c.drawn) ModelParts(model, 400, 300, 40, 20, 100 + c.dx, 200 + c.dy, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// A lit voice button reads its source from row 200 + 26 = 226, or from row 220 in the other window
// form. The erase button looks pressed during a click wait and also in a choice mode without any
// wait. Auto and skip read from column 100 + 68 = 168 when on. In the other window form erase and
// auto keep their plain look whatever the state.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowButton,
    ::testing::Values(
        //          record         voice wait mode          auto ex     kind drawn dx  dy
        ButtonCase{"voiceQuiet", LayoutVoice, false, 0, ModeText, 0, false, 0, true, 0, 0},
        ButtonCase{"voiceLit", LayoutVoice, true, 0, ModeText, 0, false, 0, true, 0, 26},
        ButtonCase{"voiceLitWindowEx", LayoutVoice, true, 0, ModeText, 0, true, 0, true, 0, 20},
        ButtonCase{"eraseIdle", LayoutErase, false, 0, ModeText, 0, false, 0, true, 0, 0},
        ButtonCase{"eraseWaiting", LayoutErase, false, 1, ModeText, 0, false, 0, true, 0, 26},
        ButtonCase{"eraseChoice", LayoutErase, false, 0, ModeChoice3Free, 0, false, 0, true, 0, 26},
        ButtonCase{"eraseWindowEx", LayoutErase, false, 1, ModeText, 0, true, 0, true, 0, 0},
        ButtonCase{"saveWithoutKind", LayoutSave, false, 0, ModeText, 0, false, 0, false, 0, 0},
        ButtonCase{"saveWithKind", LayoutSave, false, 0, ModeText, 0, false, 1, true, 0, 0},
        ButtonCase{"quickLoadWithKind", LayoutQuickLoad, false, 0, ModeText, 0, false, 2, true, 0, 0},
        ButtonCase{"autoOn", LayoutAuto, false, 0, ModeText, 1, false, 0, true, 68, 0},
        ButtonCase{"autoOnWindowEx", LayoutAuto, false, 0, ModeText, 1, true, 0, true, 0, 0},
        ButtonCase{"skipOn", LayoutSkip, false, 0, ModeText, 1, false, 0, true, 68, 0},
        ButtonCase{"log", LayoutLog, false, 0, ModeText, 0, false, 0, true, 0, 0}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.what; });

// The same kind of button record as in the fade test, but with neither the strip nor the window
// geometry layer set up, so nothing may be drawn.
TEST_F(SceneStep, NoButtonsWithoutTheStrip) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  WindowLayoutTable[LayoutOption] = {400, 300, 40, 20, 100, 200, 0, 0, 1, 0, 0, 0};
  ModelFrame model(FrameBuffer);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// The notice draws at 255 while its alpha is above 128, then at alpha + 30,
// and goes when its alpha reaches 0.
struct NoticeCase {
  int32_t alpha;
  int drawnAt;
  int32_t alphaAfter;
  int32_t stateAfter;
};

class QuickSaveNotice : public SceneStep, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(QuickSaveNotice, FadesOutFourAFrame) {
  const NoticeCase& c = GetParam();
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  // This layer gives only the place and the source. Its size is 0, as the notice is always 128 by
  // 23, and its state of 0 does not stop the drawing. Alpha and state come from the next layer.
  LayerTable[25] = {500, 100, 200, 300, 0, 0, 0, 1, 0, 0};
  LayerTable[26] = {0, 0, 0, 0, 0, 0, c.alpha, 0, 1, 0};
  ModelFrame model(FrameBuffer);
  ModelParts(model, 500, 100, 128, 23, 200, 300, c.drawnAt);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  EXPECT_EQ(LayerTable[26].alpha, c.alphaAfter);
  EXPECT_EQ(LayerTable[26].state, c.stateAfter);
}

// The alpha is used first and lowered by 4 afterwards: 5 draws at 35 and leaves 1. The cases 129
// and 128 stand on both sides of the change from 255 to alpha + 30. From 2 the alpha goes to -2
// without being clamped, so the end has to be tested as 0 or less; a test for exactly 0 would miss
// it.
INSTANTIATE_TEST_SUITE_P(Cases, QuickSaveNotice,
                         ::testing::Values(NoticeCase{200, 255, 196, 1},
                                           NoticeCase{129, 255, 125, 1},
                                           NoticeCase{128, 158, 124, 1},
                                           NoticeCase{5, 35, 1, 1}, NoticeCase{4, 34, 0, 0},
                                           NoticeCase{2, 32, -2, 0}));

TEST_F(SceneStep, WindowNameAndTextAreHiddenInTheWindowlessMode) {
  // Every layer below is shown with alpha 255 and a click is awaited, so only the mode can keep
  // the window, name, text and icon away.
  GameMode = ModeWindowHidden;
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 5, 1, 0};
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, MessageWindowHeight, 255, 0, 1, 0};
  LayerTable[LayerNameWindow] = {9, 435, 0, 0, 136, 34, 255, 2, 1, 255};
  LayerTable[LayerMessageText] = {101, 88, 0, 0, 0, 10, 255, 0, 1, 10};
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  ClickWaitCount = 1;
  ModelFrame model(FrameBuffer);
  model.Whole(ScreenPicture(BackgroundPicture), nullptr, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(SceneStep, TheChartButtonUsesItsFixedRows) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  // The record's y and source y are 0 and are not used: the button is expected at row 575 from
  // source row 173. The columns and the size do come from the record.
  LayerTable[18] = {410, 0, 460, 0, 72, 20, 0, 3, 1, 0};
  ModelFrame model(FrameBuffer);
  ModelParts(model, 410, 575, 72, 20, 460, 173, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// ---- click icons ----

TEST_F(SceneStep, TheClickIconCyclesFourFramesEvery100Ms) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  const uint32_t start = platform.clock;
  // The click icon keeps its start time in imageId. The frame is the elapsed time divided by 100,
  // modulo 4, so 250 ms gives frame 2.
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, static_cast<int32_t>(start), 1, 0};
  ClickWaitCount = 1;
  AutoMode = 1;
  platform.AdvanceMs(250);  // frame 2
  ModelFrame model(FrameBuffer);
  // Without the ICON record: 32 rows at (W - 94, bottom H - 29), the auto
  // look four cells on.
  ModelParts(model, 800 - 94, 600 - 29 - 31, 32, 32, 32 * (2 + 4), 300, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// The icon layer is shown and opaque, but ClickWaitCount is not raised, and that alone hides the
// icon.
TEST_F(SceneStep, NoIconWithoutAClickWait) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  ModelFrame model(FrameBuffer);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(SceneStep, TheAnimatedIconAdvancesPerComposedFrame) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  // Two ticks per frame, three frames, now at frame 2 with one tick gone.
  WindowLayoutTable[LayoutIcon] = {700, 540, 24, 24, 100, 400, 2, 1, 1, 2, 0, 3};
  // Drawn whether or not a click is awaited; the tick ends frame 2.
  ModelFrame model(FrameBuffer);
  ModelParts(model, 700, 540, 24, 24, 100 + 24 * 0, 400, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  EXPECT_EQ(WindowLayoutTable[LayoutIcon].w9, 0);
  EXPECT_EQ(WindowLayoutTable[LayoutIcon].hoverSrcY, 0);
  Render();
  EXPECT_EQ(WindowLayoutTable[LayoutIcon].w9, 0);
  EXPECT_EQ(WindowLayoutTable[LayoutIcon].hoverSrcY, 1);
}

TEST_F(SceneStep, AnIconWithoutFramesStaysOnItsFirst) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, 0, 1, 0};
  // A frame count of 0 with a stored frame of 5. The step has to reset the frame without dividing
  // by the count.
  WindowLayoutTable[LayoutIcon] = {700, 540, 24, 24, 100, 400, 1, 0, 1, 5, 0, 0};
  Render();
  EXPECT_EQ(WindowLayoutTable[LayoutIcon].w9, 0);
}

TEST_F(SceneStep, TheHistoryViewShowsItsIconWithoutTheClickIconLayer) {
  GameMode = ModeHistoryView;
  const uint32_t start = platform.clock;
  // Only the start time is set, not the layer's state or alpha, and no click wait either. The
  // history view needs none of them.
  LayerTable[LayerClickIcon].imageId = static_cast<int32_t>(start);
  platform.AdvanceMs(120);
  ModelFrame model(FrameBuffer);
  // The history look starts eight cells on. After 120 ms the icon is at frame 1, so cell 9 is
  // read.
  ModelParts(model, 800 - 94, 600 - 29 - 31, 32, 32, 32 * (8 + 1), 300, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

class NarrowScene : public SceneStep {
 protected:
  // Replaces the wide start instead of calling it first, so the scene starts only once.
  void SetUp() override { StartWide(false); }
};

TEST_F(NarrowScene, TheClickIconOfTheNarrowScreen) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  const uint32_t start = platform.clock;
  LayerTable[LayerClickIcon] = {0, 0, 0, 0, 0, 0, 255, static_cast<int32_t>(start), 1, 0};
  // Not drawn from the ICON record on this screen.
  WindowLayoutTable[LayoutIcon] = {500, 400, 24, 24, 100, 400, 2, 0, 1, 0, 0, 3};
  ClickWaitCount = 1;
  // The last millisecond of the cycle: 399 / 100 is 3, while 400 would be back at frame 0.
  platform.AdvanceMs(399);  // frame 3
  ModelFrame model(FrameBuffer);
  // Cells are 24 wide here but still 32 high. Frame 3 reads from column 72, and the icon stands at
  // (601, 447).
  ModelParts(model, 640 - 39, 480 - 2 - 31, 24, 32, 24 * 3, 344, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// ---- the name template ----

struct TemplateCase {
  const char* what;
  int32_t shownSpeaker;     // history record 0
  int32_t previousSpeaker;  // history record 1
  // Enables the name position record. The template then stands at the name layer's own x, here 40,
  // instead of at 0.
  bool namePosition;
  int32_t mode;
  int32_t clickWait;
  bool drawn;
  // The cell that is expected in the sheet, then the x and width on the screen. Unused when
  // nothing is drawn.
  int srcX, srcY, x, width;
};

class NameTemplate : public SceneStep, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(NameTemplate, PicksTheSpeakersCell) {
  const TemplateCase& c = GetParam();
  NameTemplateLoaded = 1;
  GameMode = c.mode;
  ClickWaitCount = c.clickWait;
  MessageHistory.records[0].speaker = c.shownSpeaker;
  MessageHistory.records[1].speaker = c.previousSpeaker;
  WindowLayoutTable[LayoutNamePosition].enabled = c.namePosition ? 1 : 0;
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0};  // fading, alpha 0
  // Above the colour's 160, so the frame under the name shows whether the cap was applied.
  LayerTable[LayerMessageWindow].alpha = 200;
  LayerTable[LayerNameWindow] = {40, 420, 8, 8, 64, 32, 180, 1, 1, 255};
  ModelFrame model(FrameBuffer);
  if (c.drawn) {
    const ModelPicture sheet = ScreenPicture(NameSheet);
    const ModelPicture mask = ScreenPicture(NameSheetMask);
    // The window is fading: the frame takes its alpha capped to the colour.
    model.Rect(c.x, 420, c.width, 31, sheet, &mask, 0, 0, kColourAlpha);
    // The speaker's cell goes over the frame in cell (0, 0) and keeps the name layer's own alpha
    // of 180.
    model.Rect(c.x, 420, c.width, 31, sheet, &mask, c.srcX, c.srcY, 180);
  }
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  if (c.drawn) {
    // The chosen cell is also stored in the layer, replacing the source position of (8, 8) set
    // above.
    EXPECT_EQ(LayerTable[LayerNameWindow].srcX, c.srcX);
    EXPECT_EQ(LayerTable[LayerNameWindow].srcY, c.srcY);
  }
}

// Cells are 256 by 32, three to a row, with the frame's row above them. Speaker 5 is index 4, so
// column 4 % 3 = 1 and row 4 / 3 + 1 = 2, which is (256, 64). Without a current speaker the
// previous one is used when the name position is on, when no click is awaited or in a timed wait.
// If none of these holds, even the frame is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameTemplate,
    ::testing::Values(
        //            shown prev  pos   mode      wait drawn srcX srcY x width
        TemplateCase{"speaker1", 1, 0, false, ModeText, 1, true, 0, 32, 0, 256},
        TemplateCase{"speaker5", 5, 0, false, ModeText, 1, true, 256, 64, 0, 256},
        TemplateCase{"speaker7AtItsPosition", 7, 0, true, ModeText, 1, true, 0, 96, 40, 256},
        // The previous speaker's cell in the layer's own width and place.
        TemplateCase{"previousAtItsPosition", 0, 3, true, ModeText, 1, true, 512, 32, 40, 64},
        TemplateCase{"previousAfterTheClick", 0, 3, false, ModeText, 0, true, 512, 32, 0, 256},
        TemplateCase{"previousInATimedWait", 0, 2, false, ModeTimedWait, 1, true, 256, 32, 0,
                     256},
        TemplateCase{"nothingWhileWaiting", 0, 3, false, ModeText, 1, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.what; });

TEST_F(SceneStep, ThePlainNameWindowNeedsASpeaker) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  // Shown and opaque, but no speaker is set, so the first Render must leave the frame alone. The
  // same record serves the second half, where only the speaker has changed.
  LayerTable[LayerNameWindow] = {9, 435, 272, 0, 136, 34, 255, 0, 1, 255};
  ModelFrame model(FrameBuffer);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
  // In the history view the shown record's speaker decides.
  GameMode = ModeHistoryView;
  HistoryPosition = 2;
  MessageHistory.records[2].speaker = 4;
  // Started at the current time, so the history icon is at its first frame, cell 8.
  LayerTable[LayerClickIcon].imageId = static_cast<int32_t>(platform.clock);
  ModelFrame history(FrameBuffer);
  ModelParts(history, 9, 435, 136, 34, 272, 0, 255);
  ModelParts(history, 800 - 94, 600 - 29 - 31, 32, 32, 32 * 8, 300, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, history.pixels));
}

TEST_F(SceneStep, AHistoryPositionOutsideTheHistoryReadsAnEmptyRecord) {
  GameMode = ModeHistoryView;
  // Far beyond the records. The lookup must give a record without a speaker instead of reading
  // past the table, so only the history icon is drawn.
  HistoryPosition = 100000;
  LayerTable[LayerNameWindow] = {9, 435, 272, 0, 136, 34, 255, 0, 1, 255};
  LayerTable[LayerClickIcon].imageId = static_cast<int32_t>(platform.clock);
  ModelFrame model(FrameBuffer);
  ModelParts(model, 800 - 94, 600 - 29 - 31, 32, 32, 32 * 8, 300, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

}  // namespace
}  // namespace tsumugi
