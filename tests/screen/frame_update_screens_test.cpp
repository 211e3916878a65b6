// The fades of the per-frame updates that belong to screens beside the
// scene: the route chart's cover, the character-mode change and the custom
// menu's opening.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "screen/chara_mode.h"
#include "shell/frame_update.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// Runs whole UpdateTimedVisuals calls at fixed distances from TransitionStart and checks what a
// finished fade hands on: the next GameMode, the released script or the records that take over.
// Levels are elapsed ms times speed over 10000, cut to a whole number. The cover record is shared
// by the chart and custom menu tests, and its state together with GameMode or a second record
// decides which transition a call advances. CharaModeChange builds on the same clock helpers with
// its own records.
class ScreenFades : public test::HeadlessTest {
 protected:
  LayerRecord& cover = LayerTable[LayerScreenFade];

  ScreenFades() {
    TransitionStart = platform.clock;
    ScriptRunning = 0;
  }
  void At(uint32_t ms) { platform.clock = TransitionStart + ms; }
};

TEST_F(ScreenFades, TheChartIntroCoverFadesOutIntoTheChart) {
  for (int32_t secondClickMode : {0, 1}) {
    cover = {};
    cover.state = LayerStateFadeOut;
    cover.alpha = 255;
    cover.imageId = 3;
    // The cover's height carries no size here: 0 leads to ModeChart and 1 to ModeChartAlt once the
    // fade ends.
    cover.height = secondClickMode;
    cover.speed = 4500;
    WaitLayer = WaitRouteChartFade;
    GameMode = ModeChartIntro;
    // The second pass moves the clock back to 100 ms after the same start, which works because the
    // level comes only from the distance to TransitionStart.
    At(100);
    UpdateTimedVisuals();
    EXPECT_EQ(cover.alpha, 210);
    At(569);
    UpdateTimedVisuals();
    EXPECT_EQ(cover.alpha, 0);
    EXPECT_EQ(cover.state, 0);
    EXPECT_EQ(cover.imageId, 0);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(GameMode, secondClickMode ? ModeChartAlt : ModeChart);
  }
}

TEST_F(ScreenFades, TheChartOverTheGameFadesInLoadsAndFadesOut) {
  GameMode = ModeChartFadeOut;
  cover = {};
  cover.state = LayerStateFadeIn;
  cover.speed = 2800;
  At(500);
  UpdateTimedVisuals();
  EXPECT_EQ(cover.alpha, 140);
  // Level 256 ends the fade-in, but the mode must not change yet: the cover stays opaque and only
  // its state turns to fade-out.
  At(915);
  UpdateTimedVisuals();
  EXPECT_EQ(cover.alpha, 255);
  EXPECT_EQ(cover.state, LayerStateFadeOut);
  EXPECT_EQ(GameMode, ModeChartFadeOut);
  // The fade-out measures from the same start, so it ends at the next step.
  UpdateTimedVisuals();
  EXPECT_EQ(cover.alpha, 0);
  EXPECT_EQ(cover.state, 0);
  EXPECT_EQ(GameMode, ModeChartExit);
}

TEST_F(ScreenFades, LeavingTheChartReturnsToTheKeptMode) {
  GameMode = ModeChartFadeOut;
  ConfirmBoxState.returnMode = ModeTextFree;
  cover = {};
  // In this state the alpha rises with the level, 20 ms at 9000 giving 18, and at 285 ms (level
  // 256) the cover is dropped to 0 and GameMode comes from returnMode.
  cover.state = 0x20;
  cover.speed = 9000;
  At(20);
  UpdateTimedVisuals();
  EXPECT_EQ(cover.alpha, 18);
  At(285);
  UpdateTimedVisuals();
  EXPECT_EQ(cover.alpha, 0);
  EXPECT_EQ(cover.state, 0);
  EXPECT_EQ(GameMode, ModeTextFree);
}

class CharaModeChange : public ScreenFades {
 protected:
  LayerRecord& change = LayerTable[46];
  LayerRecord& changeStrip = LayerTable[47];
  LayerRecord& slot = LayerTable[41];
  LayerRecord& strip = LayerTable[44];

  CharaModeChange() {
    // The buffers must exist before the next line writes 64 marker bytes into one of them; the
    // marker later shows that the pixels moved along with the record.
    AllocateCharaModeBuffers();
    std::memset(CharaModeBuffers[kCharaModeChangeSlot].picture.data(), 0x44, 64);
    // The values differ from field to field, so a rectangle copied in the wrong order shows up in
    // the checks on x and height.
    change = {10, 20, 30, 40, 50, 60, 0, 5, LayerStateFadeIn, 2800};
    changeStrip = {1, 2, 3, 4, 5, 6, 0, 1, 0x10, 0};
    slot = {};
    slot.state = LayerStateShown;
    slot.alpha = 255;
    strip = {};
  }
};

TEST_F(CharaModeChange, TheChangeCrossFadesThenCommits) {
  struct Step {
    uint32_t ms;
    int32_t changeAlpha;
    int32_t slotAlpha;
  };
  // Levels 28, 168, 280, 383 and 384 (alpha of the replaced slot 383 - level
  // from level 129 on).
  const Step steps[] = {{100, 28, 255}, {600, 168, 215}, {1000, 255, 103},
                        {1368, 255, 0}, {1372, 255, -1}};
  for (const Step& step : steps) {
    At(step.ms);
    UpdateTimedVisuals();
    EXPECT_EQ(change.alpha, step.changeAlpha) << step.ms;
    EXPECT_EQ(slot.alpha, step.slotAlpha) << step.ms;
    EXPECT_EQ(change.state, LayerStateFadeIn) << step.ms;
  }
  // The commit needs a level above 384. It switches both change records off, and the slot goes
  // back to full alpha with the new rectangle, since the cross-fade had left it at -1.
  At(1375);  // level 385
  UpdateTimedVisuals();
  EXPECT_EQ(change.state, 0);
  EXPECT_EQ(changeStrip.state, 0);
  EXPECT_EQ(slot.state, LayerStateShown);
  EXPECT_EQ(slot.alpha, 255);
  EXPECT_EQ(slot.x, 10);
  EXPECT_EQ(slot.height, 60);
  EXPECT_EQ(strip.state, LayerStateShown);
  EXPECT_EQ(strip.x, 1);
  EXPECT_EQ(strip.height, 6);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(CharaModeBuffers[1].picture[0], 0x44);
}

TEST_F(CharaModeChange, AStripChangeFadesInThenTakesItsRectangle) {
  // With the picture change off, the strip record fades on its own and ends at level 256 (1608 ms
  // at 1593) rather than at 385.
  change.state = 0;
  changeStrip = {7, 8, 9, 10, 11, 12, 0, 44, LayerStateFadeIn, 1593};
  At(100);
  UpdateTimedVisuals();
  EXPECT_EQ(changeStrip.alpha, 15);
  // Every counter starts non-zero so that the reset at the commit can be seen. The position is
  // only checked for the range 0 to 63, as its exact value is not fixed.
  BlinkState[1] = {9, 9, 1, 9, 9, {}, 0};
  At(1608);
  UpdateTimedVisuals();
  EXPECT_EQ(changeStrip.state, 0);
  EXPECT_EQ(strip.x, 7);
  EXPECT_EQ(strip.height, 12);
  EXPECT_EQ(strip.state, 0);  // without bit 0x10 the strip stays off
  EXPECT_EQ(BlinkState[1].waitCounter, 0);
  EXPECT_EQ(BlinkState[1].phase, 0);
  EXPECT_EQ(BlinkState[1].tickCounter, 0);
  EXPECT_EQ(BlinkState[1].frameCounter, 0);
  EXPECT_GE(BlinkState[1].position, 0);
  EXPECT_LT(BlinkState[1].position, 64);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(ScreenFades, TheCustomMenuOpensBehindTheCoverThenTheCoverFadesOut) {
  LayerRecord& opening = AuxLayerTable[AuxCustomMenuFade];
  opening = {};
  opening.state = LayerStateFadeIn;
  opening.imageId = 4;
  cover = {};
  cover.state = LayerStateShown;
  cover.alpha = 255;
  cover.speed = 2800;
  // A start of 0 stands for a fade not yet timed: the first update opens the menu and stores the
  // current clock, so the cover's fade-out is measured from that moment.
  TransitionStart = 0;  // the command asks for the cover at once
  GameMode = ModeScriptOnly;
  MenuSlot[3].kind = 1;
  UpdateTimedVisuals();
  EXPECT_EQ(opening.state, LayerStateFadeOut);
  EXPECT_EQ(TransitionStart, platform.clock);
  EXPECT_EQ(GameMode, ModeCustomMenu);
  EXPECT_EQ(LayerTable[LayerMessageWindow].imageId, 4);
  EXPECT_EQ(MenuSlot[3].kind, 0);
  // The helper now counts from the start the update has just stored, so 100 ms gives level 28 and
  // alpha 255 - 28 = 227.
  At(100);
  UpdateTimedVisuals();
  EXPECT_EQ(cover.alpha, 227);
  At(915);
  UpdateTimedVisuals();
  EXPECT_EQ(opening.state, 0);
  EXPECT_EQ(cover.state, 0);
  EXPECT_EQ(cover.alpha, 0);
  EXPECT_EQ(cover.speed, 2800);
  EXPECT_EQ(GameMode, ModeCustomMenu);
}

TEST_F(ScreenFades, WithoutEffectsTheCustomMenuOpensAtOnce) {
  // With this flag at 1 a single update does everything: the menu opens and the cover is cleared
  // with no fade between.
  UserSettings.EffectFlag = 1;
  LayerRecord& opening = AuxLayerTable[AuxCustomMenuFade];
  opening = {};
  opening.state = LayerStateFadeIn;
  cover = {};
  cover.state = LayerStateShown;
  cover.imageId = 9;
  cover.speed = 6200;
  TransitionStart = 0;
  UpdateTimedVisuals();
  EXPECT_EQ(opening.state, 0);
  EXPECT_EQ(GameMode, ModeCustomMenu);
  EXPECT_EQ(cover.state, 0);
  EXPECT_EQ(cover.alpha, 0);
  EXPECT_EQ(cover.imageId, 0);
  // The cover began with speed 6200, so this shows that opening the menu puts the speed back to
  // 2800.
  EXPECT_EQ(cover.speed, 2800);
}

}  // namespace
}  // namespace tsumugi
