// The screen cover: FadeOUT, FadeIN, EffectFadeOut and EffectFadeIn.
#include <gtest/gtest.h>

#include "background_fixture.h"
#include "screen/slide_rule.h"
#include "screen/transition.h"
#include "script/commands_background.h"
#include "script/script_command.h"
#include "state/layers.h"

namespace tsumugi {
namespace {

using test::BackgroundCommandTest;

// Calls the four cover commands directly and checks what they leave in the global state: the
// cover's layer record, the rule fade record, the picture and mask buffers, and the pair WaitLayer
// and ScriptRunning. Timed effects stop the script and name the cover as the layer waited for,
// while immediate ones leave the script running. The archives are written in the constructor
// because the commands load their pictures from them. Loops over several cases reset this state by
// hand, since the fixture does so just once per test.
class BackgroundFade : public BackgroundCommandTest {
 protected:
  BackgroundFade() { WriteArchives(); }
};

// The fourth argument chooses the source: 0 takes background 3 and leaves the mask alone, while 5
// takes sprite 1, fills the mask from its alpha and is kept as the imageId.
TEST_F(BackgroundFade, FadeOUTCoversWithABackgroundOrASprite) {
  EXPECT_EQ(CommandFadeOUT(Args({3, 2, 0, 0})), StepContinue);
  const LayerRecord& cover = LayerTable[LayerScreenFade];
  EXPECT_EQ(cover.imageId, 0);
  // With a second argument of 2 the fade has only begun. The 0 in the call further down shows the
  // cover at full strength at once.
  EXPECT_EQ(cover.alpha, 0);
  EXPECT_TRUE(Holds(TransitionPicture, Numbered(3)));
  EXPECT_TRUE(Untouched(TransitionMask));

  ClearLayerTable();
  EXPECT_EQ(CommandFadeOUT(Args({1, 0, 0, 5})), StepContinue);
  EXPECT_EQ(cover.imageId, 5);
  EXPECT_TRUE(Holds(TransitionPicture, Sprite(1)));
  const kit::Bytes mask = Sprite(1).MaskBytes();
  EXPECT_TRUE(std::equal(mask.begin(), mask.end(), TransitionMask.begin()));
  EXPECT_EQ(cover.state, LayerStateShown);
  EXPECT_EQ(cover.alpha, 255);
}

// The command returns before it loads a picture or makes the script wait. The state 0x40 is there
// just to be found unchanged.
TEST_F(BackgroundFade, FadeOUTOverAFullCoverChangesNothing) {
  LayerTable[LayerScreenFade].alpha = 255;
  LayerTable[LayerScreenFade].state = 0x40;
  EXPECT_EQ(CommandFadeOUT(Args({3, 2, 1, 0})), StepContinue);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, 0x40);
  EXPECT_TRUE(Untouched(TransitionPicture));
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(BackgroundFade, FadeOUTRevealsByColumnsOrRows) {
  // Kind 1 starts with srcX at 32 and the full height, kind 2 with srcY at 32 and no height; the
  // width starts at 0 in both.
  const struct {
    int32_t reveal;
    int32_t srcX, srcY, height;
  } cases[] = {{1, 32, 0, kHeight}, {2, 0, 32, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reveal);
    ClearLayerTable();
    BlockRevealKind = 0;
    // The round before left the mask zeroed, so without new sentinels the Cleared check would pass
    // on old data.
    TransitionMask.assign(TransitionMask.size(), kSentinel);
    EXPECT_EQ(CommandFadeOUT(Args({3, 3, c.reveal, 1})), StepContinue);
    const LayerRecord& cover = LayerTable[LayerScreenFade];
    EXPECT_EQ(cover.state, LayerStateBlockReveal);
    EXPECT_EQ(BlockRevealKind, c.reveal);
    // Alpha is full from the start, as the reveal goes through the zeroed mask and not through a
    // rising alpha.
    EXPECT_EQ(cover.alpha, 255);
    EXPECT_EQ(cover.speed, 3);
    EXPECT_EQ(cover.srcX, c.srcX);
    EXPECT_EQ(cover.srcY, c.srcY);
    EXPECT_EQ(cover.height, c.height);
    EXPECT_EQ(cover.width, 0);
    EXPECT_TRUE(Cleared(TransitionMask));
    EXPECT_EQ(WaitLayer, LayerScreenFade);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

TEST_F(BackgroundFade, FadeOUTRowRevealEndsThroughTheStepper) {
  CommandFadeOUT(Args({3, 3, 2, 1}));
  // At most 100 steps of 33 ms, 3.3 seconds of simulated time, so a reveal that never ends fails
  // the test instead of hanging it.
  for (int frame = 0; frame < 100 && WaitLayer != 0; ++frame) {
    platform.AdvanceMs(33);
    StepTransition();
  }
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(BackgroundFade, FadeINWithoutACoverOnlyLetsTheScriptRun) {
  ScriptRunning = 0;
  // An alpha without a state does not count as a cover, so the 77 must survive the call.
  LayerTable[LayerScreenFade].alpha = 77;
  EXPECT_EQ(CommandFadeIN(Args({2})), StepContinue);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(LayerTable[LayerScreenFade].alpha, 77);
  EXPECT_EQ(WaitLayer, 0);
}

TEST_F(BackgroundFade, EffectFadeOutStartsTheRuleFade) {
  // Indexed by the command's fourth argument: kind 2 must give the state 0x12.
  const int32_t kinds[] = {RuleKindHard, RuleKindSoft, 0x12, 0x14, RuleKindGraded};
  for (int32_t kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    ClearLayerTable();
    RuleFadeRecord = {};
    ScriptRunning = 1;
    // Background 6 is the cover, rule 3 shapes the fade, 25 is its speed.
    EXPECT_EQ(CommandEffectFadeOut(Args({6, 3, 25, kind})), StepStop);
    EXPECT_EQ(RuleFadeRecord.state, kinds[kind]);
    EXPECT_EQ(RuleFadeRecord.alpha, 255);
    EXPECT_EQ(RuleFadeRecord.imageId, 3);
    EXPECT_EQ(RuleFadeRecord.speed, 25);
    EXPECT_EQ(LayerTable[LayerScreenFade].imageId, 6);
    // The layer stays off during the effect; the rule fade record carries it, though the script
    // waits on the layer.
    EXPECT_EQ(LayerTable[LayerScreenFade].state, 0);
    EXPECT_TRUE(Holds(TransitionPicture, Numbered(6)));
    EXPECT_TRUE(Holds(RulePicture, Rule(3)));
    EXPECT_TRUE(Cleared(TransitionMask));
    EXPECT_EQ(WaitLayer, LayerScreenFade);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

TEST_F(BackgroundFade, EffectFadeOutQuickPaths) {
  // The cover appears at once when effects are off, in skip mode, for an unknown kind, or with
  // Ctrl held for kinds 0 and 2. Ctrl does not shorten kinds 3 and 4. Of the quick paths, skip
  // mode alone keeps the picture number 6; the others leave 0.
  const struct {
    const char* name;
    bool effectFlag, skip, ctrl;
    int32_t kind;
    bool quick;
    int32_t imageId;
  } cases[] = {
      {"EffectFlag", true, false, false, 4, true, 0},
      {"SkipModeKeepsThePicture", false, true, false, 4, true, 6},
      {"CtrlKind0", false, false, true, 0, true, 0},
      {"CtrlKind2", false, false, true, 2, true, 0},
      {"CtrlKind3", false, false, true, 3, false, 6},
      {"CtrlKind4", false, false, true, 4, false, 6},
      {"UnknownKind", false, false, false, 5, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLayerTable();
    RuleFadeRecord = {};
    TransitionMask.assign(TransitionMask.size(), kSentinel);
    UserSettings.EffectFlag = c.effectFlag ? 1 : 0;
    SkipMode = c.skip ? 1 : 0;
    // Set in both directions each round, so Ctrl from one case does not stay down in the next.
    platform.SetKey(VkControl, c.ctrl);
    WaitLayer = 0;
    ScriptRunning = 1;
    const StepResult result = CommandEffectFadeOut(Args({6, 3, 25, c.kind}));
    const LayerRecord& cover = LayerTable[LayerScreenFade];
    // Picture and mask are prepared on the quick paths too.
    EXPECT_TRUE(Holds(TransitionPicture, Numbered(6)));
    EXPECT_TRUE(Cleared(TransitionMask));
    EXPECT_EQ(cover.imageId, c.imageId);
    if (c.quick) {
      EXPECT_EQ(result, StepContinue);
      EXPECT_EQ(cover.state, LayerStateShown);
      EXPECT_EQ(cover.alpha, 255);
      EXPECT_EQ(RuleFadeRecord.state, 0);
      EXPECT_EQ(WaitLayer, 0);
    } else {
      EXPECT_EQ(result, StepStop);
      EXPECT_NE(RuleFadeRecord.state, 0);
      EXPECT_EQ(WaitLayer, LayerScreenFade);
    }
  }
}

// The state alone blocks the command here; alpha is not set.
TEST_F(BackgroundFade, EffectFadeOutOverACoverDoesNothing) {
  LayerTable[LayerScreenFade].state = LayerStateShown;
  EXPECT_EQ(CommandEffectFadeOut(Args({6, 3, 25, 1})), StepContinue);
  EXPECT_EQ(RuleFadeRecord.state, 0);
  EXPECT_TRUE(Untouched(TransitionPicture));
  EXPECT_EQ(WaitLayer, 0);
}

TEST_F(BackgroundFade, EffectFadeInStartsTheReverseRuleFade) {
  // Kinds 2 and 3 are kinds 0 and 1 with the bit 0x1000 added: 0x200 becomes 0x1200.
  const int32_t kinds[] = {0x200, 0x400, 0x1200, 0x1400, 0x800};
  for (int32_t kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    // A full cover showing picture 6. It is set up again each round because the command takes it
    // down.
    LayerTable[LayerScreenFade] = {0, 0, 0, 0, 0, 0, 255, 6, LayerStateShown, 0};
    RuleFadeRecord = {};
    ScriptRunning = 1;
    EXPECT_EQ(CommandEffectFadeIn(Args({2, 30, kind})), StepStop);
    EXPECT_EQ(RuleFadeRecord.state, kinds[kind]);
    // The reverse fade starts from 0, where EffectFadeOut starts from 255.
    EXPECT_EQ(RuleFadeRecord.alpha, 0);
    EXPECT_EQ(RuleFadeRecord.speed, 30);
    EXPECT_TRUE(Holds(RulePicture, Rule(2)));
    // The layer is given up as soon as the fade starts, but its alpha stays at 255; a quick path
    // sets that to 0 as well.
    EXPECT_EQ(LayerTable[LayerScreenFade].state, 0);
    EXPECT_EQ(LayerTable[LayerScreenFade].imageId, 0);
    EXPECT_EQ(LayerTable[LayerScreenFade].alpha, 255);
    EXPECT_EQ(WaitLayer, LayerScreenFade);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

TEST_F(BackgroundFade, EffectFadeInQuickPaths) {
  const struct {
    const char* name;
    bool effectFlag, skip, ctrl;
    int32_t kind;
    // Decides the whole outcome: true means the script stops and waits with alpha still 255, false
    // that the cover is gone and the script goes on.
    bool ruleFade;
  } cases[] = {
      {"EffectFlag", true, false, false, 4, false},    {"SkipMode", false, true, false, 4, false},
      {"CtrlKind2", false, false, true, 2, false},     {"CtrlKind3", false, false, true, 3, true},
      {"UnknownKind", false, false, false, -1, false}, {"None", false, false, false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerTable[LayerScreenFade] = {0, 0, 0, 0, 0, 0, 255, 6, LayerStateShown, 0};
    RuleFadeRecord = {};
    UserSettings.EffectFlag = c.effectFlag ? 1 : 0;
    SkipMode = c.skip ? 1 : 0;
    platform.SetKey(VkControl, c.ctrl);
    WaitLayer = 0;
    ScriptRunning = 1;
    const StepResult result = CommandEffectFadeIn(Args({2, 30, c.kind}));
    const LayerRecord& cover = LayerTable[LayerScreenFade];
    EXPECT_EQ(cover.state, 0);
    EXPECT_EQ(cover.imageId, 0);
    EXPECT_EQ(result, c.ruleFade ? StepStop : StepContinue);
    EXPECT_EQ(cover.alpha, c.ruleFade ? 255 : 0);
    // Compares two truth values, since the state differs with the kind: 0x1400 for kind 3, 0x200
    // for kind 0.
    EXPECT_EQ(RuleFadeRecord.state != 0, c.ruleFade);
    EXPECT_EQ(WaitLayer, c.ruleFade ? LayerScreenFade : 0);
  }
}

}  // namespace
}  // namespace tsumugi
