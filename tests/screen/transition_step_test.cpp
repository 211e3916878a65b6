// StepTransition on the virtual clock: each state bit's alpha, state,
// WaitLayer, ScriptRunning and result at its key times, the end of every
// standard fade and the step before it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/platform.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "state/window_layout.h"
#include "transition_fixture.h"

namespace tsumugi {
namespace {

using test::TransitionTest;

// The standard speeds and the first step at which their fades end.
struct Speed {
  int32_t speed;
  uint32_t endMs;
};
constexpr Speed kSpeeds[] = {{1593, 1608}, {2800, 915}, {4500, 569}, {6200, 413}};

struct FadeCase {
  const char* name;
  int index;
  int32_t state;
  bool fadesOut;      // alpha = 255 - level while running
  bool speedInImage;  // the speed is kept in imageId
  int32_t endState;
  int32_t endAlpha;
  int endResult;
  int32_t endWaitLayer;     // WaitLayer after the end step
  uint8_t endScriptRunning;
};

constexpr FadeCase kFades[] = {
    {"FadeIn", LayerNameWindow, LayerStateFadeIn, false, false, LayerStateShown, 255, 2, 0, 1},
    {"FadeOut", LayerNameWindow, LayerStateFadeOut, true, false, 0, 0, 2, 0, 1},
    {"CrossFade", LayerSecondBackground, LayerStateCrossFade, false, false, 0, 0, 2, 0, 1},
    {"CharacterChange", LayerCharacterChange, LayerStateCharacterChange, false, false, 0, 0, 1, 0, 1},
    {"ReturnFade", LayerScreenFade, LayerStateReturnFade, false, false, LayerStateReturnFade, 255, 1, 0, 1},
    {"AfterLoadFade", LayerScreenFade, LayerStateAfterLoadFade, true, false, 0, 0, 2, 0, 1},
    // Hands over to a fade-out from the same start: the wait goes on.
    {"MenuFadeToBlank", LayerScreenFade, LayerStateMenuFadeBlank, false, false, LayerStateFadeOut, 255, 2,
     LayerScreenFade, 0},
    {"MenuFadeToBlankHidden", LayerScreenFade, LayerStateMenuFadeBlankHide, false, false, 0, 0, 2, 0, 1},
    {"MenuFadeIn", LayerScreenFade, LayerStateMenuFadeIn, false, false, LayerStateShown, 255, 2, 0, 1},
    // Waits for a click afterwards: WaitLayer 0 but the script stays stopped.
    {"PanelChange", LayerSecondBackground, LayerStatePanelChange, false, false, 0, 0, 2, 0, 0},
    {"TextFadeOut", LayerMessageText, LayerStateTextFadeOut, true, true, 0, 0, 2, 0, 1},
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Speed& s, std::ostream* os) { *os << s.speed; }

class StandardFadeTest : public TransitionTest,
                         public ::testing::WithParamInterface<std::tuple<FadeCase, Speed>> {};

TEST_P(StandardFadeTest, EndsExactlyAtTheFirstLevelOf256) {
  const auto [c, s] = GetParam();
  LayerRecord& r = Start(c.index, c.state, c.speedInImage ? 0 : s.speed, c.fadesOut ? 255 : 0);
  if (c.speedInImage) r.imageId = s.speed;

  EXPECT_EQ(StepAt(0), 1);
  EXPECT_EQ(r.alpha, c.fadesOut ? 255 : 0);

  // The step before the end: the last level below 256 is 255.
  EXPECT_EQ(StepAt(s.endMs - 1), 1);
  EXPECT_EQ(r.state, c.state);
  EXPECT_EQ(r.alpha, c.fadesOut ? 0 : 255);
  EXPECT_EQ(WaitLayer, c.index);
  EXPECT_EQ(ScriptRunning, 0);

  EXPECT_EQ(StepAt(s.endMs), c.endResult);
  EXPECT_EQ(r.state, c.endState);
  EXPECT_EQ(r.alpha, c.endAlpha);
  EXPECT_EQ(WaitLayer, c.endWaitLayer);
  EXPECT_EQ(ScriptRunning, c.endScriptRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, StandardFadeTest, ::testing::Combine(::testing::ValuesIn(kFades), ::testing::ValuesIn(kSpeeds)),
    [](const ::testing::TestParamInfo<std::tuple<FadeCase, Speed>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param).speed);
    });

TEST_F(TransitionTest, RunningFadesFollowTheLevel) {
  LayerRecord& in = Start(LayerNameWindow, LayerStateFadeIn, 2800);
  EXPECT_EQ(StepAt(500), 1);
  EXPECT_EQ(in.alpha, 140);
  LayerRecord& out = Start(LayerCharacterA, LayerStateFadeOut, 4500, 255);
  EXPECT_EQ(StepAt(100), 1);
  EXPECT_EQ(out.alpha, 210);
}

TEST_F(TransitionTest, NothingAwaitedIsIdleAndCodesWithoutARecordRun) {
  EXPECT_EQ(StepTransition(), TransitionIdle);
  WaitLayer = WaitRouteChartFade;
  EXPECT_EQ(StepTransition(), 1);
  WaitLayer = WaitFreeParts;
  EXPECT_EQ(StepTransition(), 1);
  // A state no branch knows waits for ever.
  Start(LayerTelop, 0x20, 2800);
  EXPECT_EQ(StepAt(100000), 1);
  EXPECT_EQ(WaitLayer, LayerTelop);
}

TEST_F(TransitionTest, ZeroSpeedNeverEndsByTime) {
  LayerRecord& r = Start(LayerNameWindow, LayerStateFadeIn, 0);
  EXPECT_EQ(StepAt(1000000), 1);
  EXPECT_EQ(r.state, LayerStateFadeIn);
  EXPECT_EQ(r.alpha, 0);
}

TEST_F(TransitionTest, TransitionStartZeroEndsTheFadeAtTheNextStep) {
  LayerRecord& r = Start(LayerScreenFade, LayerStateMenuFadeIn, 4500);
  TransitionStart = 0;
  EXPECT_EQ(StepTransition(), 2);
  EXPECT_EQ(r.state, LayerStateShown);
}

TEST_F(TransitionTest, CrossFadeEndPutsTheNewPictureInTheBackground) {
  Start(LayerSecondBackground, LayerStateCrossFade, 6200);
  StepAt(413);
  EXPECT_TRUE(BackgroundIs(200));
}

TEST_F(TransitionTest, MessageWindowFadeOutClearsTheWindowLayout) {
  WindowLayoutTable[3].x = 5;
  WindowLayoutTable[20].x = 7;
  SideMenuFlags[2] = 1;
  ModeFlagButton.enabled = 1;
  LayerTable[16].state = 1;
  AuxLayerTable[AuxWindowGeometry].state = 1;
  Start(LayerMessageWindow, LayerStateFadeOut, 6200, 255);
  EXPECT_EQ(StepAt(413), 2);
  EXPECT_EQ(WindowLayoutTable[3].x, 0);
  EXPECT_EQ(WindowLayoutTable[20].x, 7);  // records from 16 on survive
  EXPECT_EQ(SideMenuFlags[2], 0);
  EXPECT_EQ(ModeFlagButton.enabled, 0);
  EXPECT_EQ(LayerTable[16].state, 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].state, 0);
}

TEST_F(TransitionTest, OtherLayersFadingOutKeepTheWindowLayout) {
  WindowLayoutTable[3].x = 5;
  Start(LayerNameWindow, LayerStateFadeOut, 6200, 255);
  StepAt(413);
  EXPECT_EQ(WindowLayoutTable[3].x, 5);
}

TEST_F(TransitionTest, CharacterChangeCopiesIntoTheSlotItNames) {
  std::fill(TransitionMask.begin(), TransitionMask.end(), 99);
  for (int32_t slot : {0, 1}) {
    LayerRecord& r = Start(LayerCharacterChange, LayerStateCharacterChange, 6200);
    r.imageId = slot;
    StepAt(413);
    const PictureBuffer& picture = slot == 0 ? LayerPictureA : LayerPictureB;
    const PictureBuffer& mask = slot == 0 ? LayerPictureAMask : LayerPictureBMask;
    EXPECT_EQ(picture[0], 200);
    EXPECT_EQ(picture[PictureBytes() - 1], 200);
    EXPECT_EQ(mask[PictureBytes() - 1], 99);
    const LayerRecord& layer = LayerTable[slot == 0 ? LayerCharacterA : LayerCharacterB];
    EXPECT_EQ(layer.state, LayerStateShown);
    EXPECT_EQ(layer.alpha, 255);
  }
}

TEST_F(TransitionTest, ReturnFadeGoesBackToThePendingScript) {
  PendingLoadFile = 42;
  CommandCounter = 9;
  Start(LayerScreenFade, LayerStateReturnFade, 6200);
  StepAt(413);
  EXPECT_EQ(CommandCounter, 0);
  EXPECT_EQ(CurrentScriptNumber, 42);
}

TEST_F(TransitionTest, WindowGroupFadeLowersButNeverRaises) {
  LayerTable[LayerMessageWindow] = {};
  LayerTable[LayerMessageWindow].state = LayerStateFadeOut;
  LayerTable[LayerMessageWindow].alpha = 255;
  LayerTable[LayerMessageText].alpha = 100;
  LayerTable[LayerMessageText].state = 1;
  LayerTable[LayerNameWindow].alpha = 200;
  LayerTable[LayerNameWindow].state = 1;
  LayerTable[LayerNameWindow].imageId = 4;
  LayerTable[16].state = 1;
  MessageHistory.records[0].speaker = 3;
  AuxLayerTable[AuxWindowGroupFade].speed = 2800;
  AuxLayerTable[AuxWindowGroupFade].state = 1;
  AuxLayerTable[AuxWindowGeometry].state = 1;
  start = platform.clock;
  TransitionStart = start;
  WaitLayer = WaitWindowGroupFade;
  ScriptRunning = 0;

  EXPECT_EQ(StepAt(500), 1);  // 255 - 140
  EXPECT_EQ(LayerTable[LayerMessageWindow].alpha, 115);
  EXPECT_EQ(LayerTable[LayerMessageText].alpha, 100);
  EXPECT_EQ(LayerTable[LayerNameWindow].alpha, 115);

  EXPECT_EQ(StepAt(914), 1);
  EXPECT_EQ(LayerTable[LayerMessageWindow].alpha, 0);
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, LayerStateFadeOut);

  EXPECT_EQ(StepAt(915), 2);
  for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow}) {
    EXPECT_EQ(LayerTable[index].state, 0);
    EXPECT_EQ(LayerTable[index].alpha, 0);
  }
  EXPECT_EQ(LayerTable[LayerNameWindow].imageId, 0);
  EXPECT_EQ(MessageHistory.records[0].speaker, 0);
  EXPECT_EQ(LayerTable[16].state, 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGroupFade].state, 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, AllCharactersFadeOutOfTheTwoLayers) {
  LayerTable[LayerCharacterA].imageId = 5;
  LayerTable[LayerCharacterA].alpha = 255;
  LayerTable[LayerCharacterB].imageId = 6;
  LayerTable[LayerCharacterB].alpha = 100;
  LayerTable[LayerCharacterB].state = 1;
  Start(LayerCharacterA, LayerStateAllCharactersFadeOut, 2800, 255);
  EXPECT_EQ(StepAt(500), 1);
  EXPECT_EQ(LayerTable[LayerCharacterA].alpha, 115);
  EXPECT_EQ(LayerTable[LayerCharacterB].alpha, 100);
  EXPECT_EQ(StepAt(915), 1);
  for (int index : {LayerCharacterA, LayerCharacterB}) {
    EXPECT_EQ(LayerTable[index].state, 0);
    EXPECT_EQ(LayerTable[index].imageId, 0);
    EXPECT_EQ(LayerTable[index].alpha, 0);
  }
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, AllCharactersFadeOutOfTheCharacterModeSlots) {
  for (int i = 0; i < 6; ++i) {
    LayerTable[40 + i].imageId = 3 + i;
    LayerTable[40 + i].state = 1;
    LayerTable[40 + i].alpha = 255;
  }
  LayerTable[LayerCharacterA].imageId = 9;
  LayerTable[LayerCharacterA].state = 1;
  Start(LayerCharaMode, LayerStateAllCharactersFadeOut, 6200, 255);
  StepAt(100);  // 255 - 62
  EXPECT_EQ(LayerTable[41].alpha, 193);
  StepAt(413);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(LayerTable[40 + i].state, 0) << 40 + i;
    EXPECT_EQ(LayerTable[40 + i].imageId, 0) << 40 + i;
  }
  EXPECT_EQ(LayerTable[LayerCharacterA].imageId, 9);
}

TEST_F(TransitionTest, AfterLoadFadeRestoresTheModeAndRestartsEndedAnimations) {
  SavedGameMode = ModeTextFree;
  GameMode = ModeLoading;
  LayerTable[LayerClickIcon].state = 1;
  LayerTable[LayerCharacterB].state = LayerStateAnimeEnded;
  LayerTable[LayerCharacterB].speed = 7;
  LayerTable[LayerCharacterA].state = LayerStateShown;
  Start(LayerScreenFade, LayerStateAfterLoadFade, 3000, 255);
  EXPECT_EQ(StepAt(853), 1);
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(StepAt(854), 2);
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_EQ(LayerTable[LayerCharacterB].state, LayerStateLayerAnime);
  EXPECT_EQ(LayerTable[LayerCharacterB].speed, 0);
  EXPECT_EQ(LayerTable[LayerCharacterB].alpha, 255);
  EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateShown);
}

TEST_F(TransitionTest, SceneSkipOfAMovieBackground) {
  CurrentScriptNumber = 120;
  MessageIndex = 5;
  MessageHistory.records[0].voice = 11;
  MessageHistory.records[1].voice = 22;
  MessageHistory.records[63].voice = 63;
  MessageHistory.records[64].voice = 64;
  SavedGameMode = ModeTextFree;
  GameMode = ModeScriptOnly;
  for (int index : {LayerCharacterA, LayerCharacterB, LayerMessageWindow, LayerMessageText, LayerNameWindow}) {
    LayerTable[index].state = 1;
    LayerTable[index].imageId = 3;
  }
  FrameBuffer[0] = 9;
  LayerRecord& r = Start(LayerBackground, LayerStateMovieLoop, 6200);
  EXPECT_EQ(StepAt(412), 1);
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(StepAt(413), 1);
  EXPECT_EQ(ReadTextTable[120][5], 1);
  EXPECT_EQ(MessageIndex, 6);
  EXPECT_EQ(MessageHistory.records[0].voice, 0);
  EXPECT_EQ(MessageHistory.records[1].voice, 11);
  EXPECT_EQ(MessageHistory.records[2].voice, 22);
  EXPECT_EQ(MessageHistory.records[64].voice, 63);
  EXPECT_EQ(r.imageId, 8);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(BackgroundPicture[0], 0);
  EXPECT_EQ(BackgroundPicture[3], 0);
  EXPECT_EQ(BackgroundPicture[4], 10);
  EXPECT_EQ(FrameBuffer[0], 0);
  for (int index : {LayerCharacterA, LayerCharacterB}) {
    EXPECT_EQ(LayerTable[index].state, 0);
    EXPECT_EQ(LayerTable[index].imageId, 0);
  }
  for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow}) EXPECT_EQ(LayerTable[index].state, 0);
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, SceneSkipOfASystemScriptLeavesTheReadTable) {
  CurrentScriptNumber = 99;
  MessageIndex = 5;
  Start(LayerBackground, LayerStateMovieWait, 6200);
  StepAt(413);
  EXPECT_EQ(ReadTextTable[99][5], 0);
  EXPECT_EQ(MessageIndex, 5);
}

TEST_F(TransitionTest, ObjectPartFadesInMovesAndFadesOut) {
  LayerRecord& object = LayerTable[LayerObjectPart];
  object.state = 1;
  LayerRecord& target = Start(LayerObjectTarget, LayerStateObjectMove, 6200, 1);
  EXPECT_EQ(StepAt(100), 1);
  EXPECT_EQ(object.alpha, 62);
  EXPECT_EQ(StepAt(413), 2);
  EXPECT_EQ(object.alpha, 255);
  EXPECT_EQ(target.state, 0);
  EXPECT_EQ(WaitLayer, 0);

  object.x = 0;
  object.y = 0;
  Start(LayerObjectTarget, LayerStateObjectMove, 0, 2);
  target.x = 10;
  target.y = -5;
  target.srcX = 4;
  target.srcY = 4;
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(object.x, 4);
  EXPECT_EQ(object.y, -4);
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(object.y, -5);  // never past the target
  EXPECT_EQ(WaitLayer, LayerObjectTarget);
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(object.x, 10);
  EXPECT_EQ(target.state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);

  Start(LayerObjectTarget, LayerStateObjectMove, 6200, 3);
  EXPECT_EQ(StepAt(413), 2);
  EXPECT_EQ(object.state, 0);
  EXPECT_EQ(object.alpha, 0);
  EXPECT_EQ(target.state, 0);
}

TEST_F(TransitionTest, ObjectMoveBitOnAnotherRecordOnlyWaits) {
  LayerRecord& r = Start(LayerCharacterA, LayerStateLayerAnime, 6200, 1);
  EXPECT_EQ(StepAt(5000), 1);
  EXPECT_EQ(r.state, LayerStateLayerAnime);
  EXPECT_EQ(WaitLayer, LayerCharacterA);
}

TEST_F(TransitionTest, ReturnJumpRunsAtOnce) {
  ReturnEntry = 7;
  SaveMenuClosed = 1;
  LayerRecord& r = Start(LayerScreenFade, LayerStateReturnJump, 0);
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(CurrentScriptNumber, 7);
  EXPECT_EQ(CommandCounter, 0);
  EXPECT_EQ(SaveMenuClosed, 0);
  EXPECT_EQ(ReturnEntry, 1);  // the return menu item names entry 1 again
  EXPECT_EQ(r.state, LayerStateReturnJump);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, AnimationWaitYieldsUntilTheLayerRests) {
  LayerTable[LayerCharacterB].state = LayerStateLayerAnime;
  LayerRecord& r = Start(LayerAnimeWait, LayerStateAnimeWait, LayerCharacterB);
  const uint32_t before = platform.clock;
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(platform.clock, before + 1);
  LayerTable[LayerCharacterB].state = LayerStateShown;
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(platform.clock, before + 1);
  EXPECT_EQ(r.state, LayerStateAnimeWait);
  EXPECT_EQ(WaitLayer, LayerAnimeWait);
}

TEST_F(TransitionTest, SlideEndsOneStepAfterItsDirectionBecameZero) {
  LayerTable[LayerSecondBackground].alpha = 3;
  LayerTable[LayerSecondBackground].state = 1;
  LayerRecord& r = Start(LayerBackground, LayerStateSlide, 0);
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(r.state, LayerStateSlide);
  EXPECT_TRUE(BackgroundIs(10));
  LayerTable[LayerSecondBackground].alpha = 0;
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(r.state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerSecondBackground].state, 0);
  EXPECT_TRUE(BackgroundIs(200));
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, MovieScriptWaitEndsWhenTheLineIsSilent) {
  ClickWaitCount = 3;
  LayerRecord& r = Start(LayerEffect, LayerStateMovieScriptWait, 0, 1);
  r.imageId = 2;
  EXPECT_EQ(StepTransition(), 2);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(WaitLayer, 0);
}

TEST_F(TransitionTest, ScreenEffectRunsForItsDurationAndReportsTwo) {
  LayerRecord& r = Start(LayerEffect, LayerStateShakeHorizontal, 0);
  r.alpha = static_cast<int32_t>(start);
  r.y = 300;
  r.x = 6;
  EXPECT_EQ(StepAt(10), 2);
  EXPECT_EQ(StepAt(300), 2);
  EXPECT_EQ(r.state, LayerStateShakeHorizontal);
  EXPECT_EQ(WaitLayer, LayerEffect);
  EXPECT_EQ(StepAt(301), 2);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, TimedWaitEndsAtItsEndTimeOrOnEnter) {
  for (bool enter : {false, true}) {
    SavedGameMode = ModeTextFree;
    GameMode = ModeTimedWait;
    ClickWaitCount = 1;
    LayerRecord& r = Start(LayerEffect, LayerStateTimedWait, 0);
    r.alpha = static_cast<int32_t>(start + 500);
    EXPECT_EQ(StepAt(10), 1);
    if (enter) platform.SetKey(VkReturn, true);
    const int result = StepAt(enter ? 20 : 499);
    if (!enter) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(StepAt(500), 2);
    } else {
      EXPECT_EQ(result, 2);
      platform.SetKey(VkReturn, false);
    }
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(GameMode, ModeTextFree);
    EXPECT_EQ(ClickWaitCount, 0);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
  }
}

TEST_F(TransitionTest, PanelChangeExchangesThePictures) {
  Start(LayerSecondBackground, LayerStatePanelChange, 6200);
  StepAt(413);
  EXPECT_TRUE(BackgroundIs(200));
  EXPECT_TRUE(TransitionIs(10));
  EXPECT_EQ(ClickWaitCount, 1);
}

TEST_F(TransitionTest, MenuFadeToBlankHandsOverToAFadeOut) {
  LayerTable[LayerParts].state = 1;
  LayerTable[LayerClickIcon].state = 1;
  GameMode = ModeListJump;
  LayerRecord& r = Start(LayerScreenFade, LayerStateMenuFadeBlank, 4500);
  EXPECT_EQ(StepAt(569), 2);
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(LayerTable[LayerParts].state, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  // The fade-out runs from the same start, so it ends at the next step.
  EXPECT_EQ(StepAt(570), 2);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, RuleWipeAndRuleFadeStepOncePerCall) {
  for (int i = 0; i < 64 * 64; ++i) RulePicture[static_cast<size_t>(i) * 3] = 255;
  LayerRecord& wipe = Start(LayerRuleTransition, 0x2, 255, 255);
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(wipe.alpha, 0);
  EXPECT_TRUE(BackgroundIs(200));
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(wipe.state, 0);
  EXPECT_EQ(WaitLayer, 0);

  // The rule fade steps whatever WaitLayer names.
  RuleFadeRecord = {};
  RuleFadeRecord.state = 0x2;
  RuleFadeRecord.alpha = 255;
  RuleFadeRecord.speed = 100;
  Start(LayerNameWindow, LayerStateFadeIn, 6200);
  EXPECT_EQ(StepAt(1000), 1);
  EXPECT_EQ(RuleFadeRecord.alpha, 155);
  EXPECT_EQ(LayerTable[LayerNameWindow].state, LayerStateFadeIn);
}

TEST_F(TransitionTest, CharacterMotionStepsWhileATargetMoves) {
  LayerRecord& layer = LayerTable[LayerCharacterB];
  layer = {};
  layer.state = 1;
  LayerRecord& target = AuxLayerTable[AuxCharacterMotion + 1];
  target = {};
  target.state = 0x1;  // enter from the left
  target.width = 25;
  target.x = 30;
  target.speed = 10;
  WaitLayer = WaitCharacterMotion;
  ScriptRunning = 0;
  EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(layer.width, 10);
  EXPECT_EQ(layer.srcX, 0);  // never left of the sprite's first column
  StepTransition();
  StepTransition();  // 30: past the target width
  EXPECT_EQ(layer.width, 25);
  EXPECT_EQ(target.state, 0x2);
  for (int i = 0; i < 3; ++i) StepTransition();  // x 10, 20, 30
  EXPECT_EQ(WaitLayer, WaitCharacterMotion);
  StepTransition();  // 40 > 30: arrives
  EXPECT_EQ(layer.x, 30);
  EXPECT_EQ(target.state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TransitionTest, CharacterModeFadeInOfEverySlotWithAPicture) {
  LayerTable[40].imageId = 5;
  LayerTable[40].state = LayerStateFadeIn;
  LayerTable[41].state = LayerStateFadeIn;  // no picture: left alone
  LayerTable[42].imageId = 6;
  LayerTable[42].state = LayerStateShown;
  LayerTable[42].alpha = 30;
  Start(48, LayerStateFadeIn, 2800);
  EXPECT_EQ(StepAt(500), 1);
  EXPECT_EQ(LayerTable[40].alpha, 140);
  EXPECT_EQ(LayerTable[41].alpha, 0);
  EXPECT_EQ(LayerTable[42].alpha, 30);
  EXPECT_EQ(StepAt(914), 1);
  EXPECT_EQ(StepAt(915), 2);
  EXPECT_EQ(LayerTable[40].state, LayerStateShown);
  EXPECT_EQ(LayerTable[40].alpha, 255);
  EXPECT_EQ(LayerTable[42].alpha, 255);
  EXPECT_EQ(LayerTable[41].state, LayerStateFadeIn);
  EXPECT_EQ(LayerTable[48].state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

}  // namespace
}  // namespace tsumugi
