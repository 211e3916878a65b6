// The plain fades of the per-frame updates: a layer fade, the telop's fades
// and the free parts, on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "screen/timed_visuals.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// Puts the virtual clock at a chosen distance from TransitionStart, runs one fade step and
// compares the layer record with a level worked out by hand. The level is elapsed ms times speed
// over 10000, cut to a whole number, so it depends on the time reached and not on how many steps
// ran before. Each test first makes the script wait on the layer, because the step that ends a
// fade must also clear WaitLayer and set ScriptRunning. The cases sit on both sides of that last
// step.
class LayerFades : public test::HeadlessTest {
 protected:
  LayerFades() { TransitionStart = platform.clock; }
  void At(uint32_t ms) { platform.clock = TransitionStart + ms; }
  void Wait(int32_t layer) {
    WaitLayer = layer;
    ScriptRunning = 0;
  }
};

struct FadeStep {
  uint32_t ms;
  int32_t alpha;
  int32_t state;
  bool ended;
};

TEST_F(LayerFades, AFadeInEndsAtTheFirstStepAt256) {
  LayerRecord& record = LayerTable[LayerMessageWindow];
  record = {};
  record.state = LayerStateFadeIn;
  record.speed = 2800;
  Wait(LayerMessageWindow);
  // At speed 2800, 914 ms gives 255.92, cut to 255, and the fade still runs; 915 ms gives 256.2,
  // so the state goes from 2 to 1 and the alpha stays capped at 255.
  const FadeStep steps[] = {{0, 0, 2, false},   {100, 28, 2, false}, {914, 255, 2, false},
                            {915, 255, 1, true}};
  for (const FadeStep& step : steps) {
    At(step.ms);
    EXPECT_TRUE(StepLayerFade(record));
    EXPECT_EQ(record.alpha, step.alpha) << step.ms;
    EXPECT_EQ(record.state, step.state) << step.ms;
    EXPECT_EQ(WaitLayer == 0, step.ended) << step.ms;
    EXPECT_EQ(ScriptRunning == 1, step.ended) << step.ms;
  }
}

TEST_F(LayerFades, AFadeOutEndsWhenTheLevelPasses255) {
  LayerRecord& record = LayerTable[LayerNameWindow];
  record = {};
  record.state = LayerStateFadeOut;
  record.alpha = 255;
  record.speed = 6200;
  Wait(LayerNameWindow);
  // The level is taken from 255: 33 ms at 6200 gives 20, leaving 235. At 412 ms the level is 255
  // and the layer is already invisible, yet the state only clears at 413 ms, when the level is
  // 256.
  const FadeStep steps[] = {{33, 235, 4, false}, {412, 0, 4, false}, {413, 0, 0, true}};
  for (const FadeStep& step : steps) {
    At(step.ms);
    StepLayerFade(record);
    EXPECT_EQ(record.alpha, step.alpha) << step.ms;
    EXPECT_EQ(record.state, step.state) << step.ms;
    EXPECT_EQ(WaitLayer == 0, step.ended) << step.ms;
  }
}

TEST_F(LayerFades, TheFreePartsFadeRunsOnlyWhileItFades) {
  FreePartsLayer = {};
  FreePartsLayer.state = LayerStateShown;
  FreePartsLayer.alpha = 77;
  FreePartsLayer.speed = 1593;
  Wait(WaitFreeParts);
  // A record that is merely shown must keep its alpha and leave the wait alone, although its speed
  // is set and time has passed.
  At(100);
  StepFreePartsFade();
  EXPECT_EQ(FreePartsLayer.alpha, 77);
  EXPECT_EQ(WaitLayer, WaitFreeParts);

  FreePartsLayer.state = LayerStateFadeIn;
  StepFreePartsFade();
  EXPECT_EQ(FreePartsLayer.alpha, 15);
  At(1608);
  StepFreePartsFade();
  EXPECT_EQ(FreePartsLayer.state, LayerStateShown);
  EXPECT_EQ(FreePartsLayer.alpha, 255);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

// The telop fades in up to the alpha kept in its imageId.
TEST_F(LayerFades, TheTelopFadesInToItsTargetAlpha) {
  LayerRecord& telop = LayerTable[LayerTelop];
  telop = {};
  telop.state = LayerStateFadeIn;
  telop.imageId = 128;
  telop.speed = 2800;
  Wait(LayerTelop);
  // The end is measured against the target instead of 255: 460 ms gives level 128, equal to the
  // target and still fading, and 461 ms gives 129, which ends it with the alpha held at 128.
  const FadeStep steps[] = {{457, 127, 2, false}, {460, 128, 2, false}, {461, 128, 1, true}};
  for (const FadeStep& step : steps) {
    At(step.ms);
    StepTelopFades();
    EXPECT_EQ(telop.alpha, step.alpha) << step.ms;
    EXPECT_EQ(telop.state, step.state) << step.ms;
    EXPECT_EQ(WaitLayer == 0 && ScriptRunning == 1, step.ended) << step.ms;
  }
}

TEST_F(LayerFades, TheTelopFadesOut) {
  LayerRecord& telop = LayerTable[LayerTelop];
  telop = {};
  telop.state = LayerStateFadeOut;
  telop.alpha = 255;
  telop.speed = 4500;
  Wait(LayerTelop);
  At(100);
  StepTelopFades();
  EXPECT_EQ(telop.alpha, 210);
  At(569);
  StepTelopFades();
  EXPECT_EQ(telop.alpha, 0);
  EXPECT_EQ(telop.state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

}  // namespace
}  // namespace tsumugi
