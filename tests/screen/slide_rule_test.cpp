// The slide, the rule wipe and the rule fade on a small screen: pixel
// layouts of the slide in every direction, and the number of steps each rule
// kind takes over a rule ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "screen/slide_rule.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

constexpr int kW = 64;
constexpr int kH = 16;

class SlideRuleTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    ScreenWidth = kW;
    ScreenHeight = kH;
    const size_t bytes = static_cast<size_t>(kW) * kH * 3 + 8;
    for (PictureBuffer* b : {&BackgroundPicture, &TransitionPicture, &RulePicture, &FrameBuffer})
      b->assign(bytes, 0);
    TransitionMask.assign(static_cast<size_t>(kW) * kH * 4 + 10000, 0);
    // The old picture's blue byte is 1 + its column and its green byte 1 +
    // its row (rows bottom-up); the new picture's are 101 + column and 101 + row.
    for (int row = 0; row < kH; ++row) {
      for (int x = 0; x < kW; ++x) {
        const size_t at = (static_cast<size_t>(row) * kW + x) * 3;
        BackgroundPicture[at] = static_cast<uint8_t>(1 + x);
        BackgroundPicture[at + 1] = static_cast<uint8_t>(1 + row);
        TransitionPicture[at] = static_cast<uint8_t>(101 + x);
        TransitionPicture[at + 1] = static_cast<uint8_t>(101 + row);
      }
    }
    ScriptRunning = 0;
  }

  static size_t At(int x, int row) { return (static_cast<size_t>(row) * kW + x) * 3; }
  // A copy at alpha 255 over a black frame lands one below the source byte.
  static uint8_t OverBlack(uint8_t source) { return source == 0 ? 0 : static_cast<uint8_t>(source - 1); }

  void ClearFrame() { std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0); }

  // Which picture (0 old, 1 new) and which source column/row the frame shows.
  struct Seen {
    int picture;
    int column;
    int row;
  };
  static Seen SeenAt(int x, int row) {
    const uint8_t blue = FrameBuffer[At(x, row)];
    const uint8_t green = FrameBuffer[At(x, row) + 1];
    // Undo the one-below of the copy.
    const int b = blue + 1;
    const int g = green + 1;
    if (b > 100) return {1, b - 101, g - 101};
    return {0, b - 1, g - 1};
  }

  LayerRecord& slide = LayerTable[LayerSecondBackground];
};

TEST_F(SlideRuleTest, FromRightPushesTheOldPictureLeft) {
  slide = {};
  slide.alpha = SlideFromRight;
  slide.x = kW;
  slide.speed = 16;
  ClearFrame();
  ASSERT_TRUE(StepSlideTransition(FrameBuffer));
  EXPECT_EQ(slide.x, 48);
  EXPECT_EQ(slide.width, 16);
  EXPECT_EQ(slide.srcX, 16);
  for (int row : {0, kH - 1}) {
    for (int x = 0; x < 48; ++x) {
      const Seen s = SeenAt(x, row);
      ASSERT_EQ(s.picture, 0);
      ASSERT_EQ(s.column, x + 16);
      ASSERT_EQ(s.row, row);
    }
    for (int x = 48; x < kW; ++x) {
      const Seen s = SeenAt(x, row);
      ASSERT_EQ(s.picture, 1);
      ASSERT_EQ(s.column, x - 48);
    }
  }
}

TEST_F(SlideRuleTest, FromLeftPushesTheOldPictureRight) {
  slide = {};
  slide.alpha = SlideFromLeft;
  slide.srcX = kW;
  slide.speed = 16;
  ClearFrame();
  ASSERT_TRUE(StepSlideTransition(FrameBuffer));
  EXPECT_EQ(slide.x, 16);
  EXPECT_EQ(slide.srcX, 48);
  for (int x = 0; x < 16; ++x) {
    const Seen s = SeenAt(x, 3);
    ASSERT_EQ(s.picture, 1);
    ASSERT_EQ(s.column, 48 + x);  // the right end of the new picture enters first
  }
  for (int x = 16; x < kW; ++x) {
    const Seen s = SeenAt(x, 3);
    ASSERT_EQ(s.picture, 0);
    ASSERT_EQ(s.column, x - 16);
  }
}

TEST_F(SlideRuleTest, FromTopPushesTheOldPictureDown) {
  slide = {};
  slide.alpha = SlideFromTop;
  slide.srcY = kH;
  slide.speed = 4;
  ClearFrame();
  ASSERT_TRUE(StepSlideTransition(FrameBuffer));
  EXPECT_EQ(slide.y, 4);
  // Rows are bottom-up: the top four frame rows hold the new picture's
  // bottom rows, the rest the old picture's upper rows.
  for (int row = 0; row < kH - 4; ++row) {
    const Seen s = SeenAt(5, row);
    ASSERT_EQ(s.picture, 0);
    ASSERT_EQ(s.row, row + 4);
  }
  for (int row = kH - 4; row < kH; ++row) {
    const Seen s = SeenAt(5, row);
    ASSERT_EQ(s.picture, 1);
    ASSERT_EQ(s.row, row - (kH - 4));
  }
}

TEST_F(SlideRuleTest, FromBottomPushesTheOldPictureUp) {
  slide = {};
  slide.alpha = SlideFromBottom;
  slide.y = kH;
  slide.speed = 4;
  ClearFrame();
  ASSERT_TRUE(StepSlideTransition(FrameBuffer));
  EXPECT_EQ(slide.y, 12);
  EXPECT_EQ(slide.srcY, 4);
  for (int row = 0; row < 4; ++row) {
    const Seen s = SeenAt(7, row);
    ASSERT_EQ(s.picture, 1);
    ASSERT_EQ(s.row, row + 12);
  }
  for (int row = 4; row < kH; ++row) {
    const Seen s = SeenAt(7, row);
    ASSERT_EQ(s.picture, 0);
    ASSERT_EQ(s.row, row - 4);
  }
}

struct SlideEndCase {
  int32_t direction;
  int32_t step;
  int stepsToEnd;
};

void PrintTo(const SlideEndCase& c, std::ostream* os) { *os << "direction " << c.direction << " step " << c.step; }

class SlideEndTest : public SlideRuleTest, public ::testing::WithParamInterface<SlideEndCase> {};

// A step that does not divide the screen ends on the step that passes the
// edge, and that step shows the whole new picture.
TEST_P(SlideEndTest, EndsOnTheStepPastTheEdgeWithTheWholeNewPicture) {
  const SlideEndCase c = GetParam();
  slide = {};
  slide.alpha = c.direction;
  slide.speed = c.step;
  if (c.direction == SlideFromRight) slide.x = kW;
  if (c.direction == SlideFromLeft) slide.srcX = kW;
  if (c.direction == SlideFromTop) slide.srcY = kH;
  if (c.direction == SlideFromBottom) slide.y = kH;
  int steps = 0;
  while (slide.alpha != 0 && steps < 100) {
    ClearFrame();
    StepSlideTransition(FrameBuffer);
    ++steps;
  }
  EXPECT_EQ(steps, c.stepsToEnd);
  for (int row = 0; row < kH; ++row)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(FrameBuffer[At(x, row)], OverBlack(TransitionPicture[At(x, row)]));
  // Once the direction is 0 the step draws nothing.
  ClearFrame();
  EXPECT_FALSE(StepSlideTransition(FrameBuffer));
  EXPECT_EQ(FrameBuffer[At(0, 0)], 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, SlideEndTest,
                         ::testing::Values(SlideEndCase{SlideFromRight, 24, 3},
                                           SlideEndCase{SlideFromLeft, 24, 3},
                                           SlideEndCase{SlideFromTop, 5, 4},
                                           SlideEndCase{SlideFromBottom, 5, 4},
                                           SlideEndCase{SlideFromRight, 64, 1},
                                           // a step of 0 or below would never
                                           // reach the edge
                                           SlideEndCase{SlideFromRight, 0, 1},
                                           SlideEndCase{SlideFromLeft, -24, 1},
                                           SlideEndCase{SlideFromTop, 0, 1},
                                           SlideEndCase{SlideFromBottom, -5, 1}));

// A run that is no multiple of 8 pixels is refused by the blend: the frame
// keeps what it held there.
TEST_F(SlideRuleTest, HorizontalRunsOfOtherWidthsDrawNothing) {
  slide = {};
  slide.alpha = SlideFromRight;
  slide.x = kW;
  slide.speed = 12;
  std::fill(FrameBuffer.begin(), FrameBuffer.end(), 77);
  StepSlideTransition(FrameBuffer);
  EXPECT_EQ(FrameBuffer[At(0, 0)], 77);
  EXPECT_EQ(FrameBuffer[At(kW - 1, kH - 1)], 77);
}

// Nonsense geometry from a damaged record never reads or writes outside the
// pictures (the sanitizer build checks the accesses).
TEST_F(SlideRuleTest, NonsenseGeometryStaysInsideThePictures) {
  for (int32_t direction : {SlideFromRight, SlideFromLeft, SlideFromTop, SlideFromBottom}) {
    slide = {};
    slide.alpha = direction;
    slide.speed = 3;
    slide.srcX = -8;
    slide.srcY = -3;
    slide.width = -50;
    for (int i = 0; i < 5; ++i) StepSlideTransition(FrameBuffer);
  }
  slide = {};
  slide.alpha = SlideFromRight;
  slide.speed = 1 << 30;
  slide.width = (1 << 30) + 5;
  StepSlideTransition(FrameBuffer);
  SUCCEED();
}

// ---- rule wipe and rule fade ----

class RuleTest : public SlideRuleTest {
 protected:
  void SetUp() override {
    SlideRuleTest::SetUp();
    // A ramp: pixel i of the screen has rule value (i * 8) mod 256, so the
    // values 0, 8, ..., 248 repeat every 32 pixels.
    for (int i = 0; i < kW * kH; ++i) RulePicture[static_cast<size_t>(i) * 3] = static_cast<uint8_t>((i * 8) % 256);
    std::fill(TransitionMask.begin(), TransitionMask.end(), 0);
  }
  static uint8_t Rule(int i) { return static_cast<uint8_t>((i * 8) % 256); }
  static uint8_t Mask(int i) { return TransitionMask[static_cast<size_t>(i) * 3]; }
  LayerRecord& wipe = LayerTable[LayerRuleTransition];
  LayerRecord& cover = LayerTable[LayerScreenFade];

  void StartWipe(int32_t kind, int32_t step) {
    wipe = {};
    wipe.alpha = 255;
    wipe.state = kind;
    wipe.speed = step;
    WaitLayer = LayerRuleTransition;
    ScriptRunning = 0;
  }
  int StepsUntilWipeEnds() {
    int steps = 0;
    while (wipe.state != 0 && steps < 200) {
      StepRuleTransition();
      ++steps;
    }
    return steps;
  }
  void StartFade(int32_t kind, int32_t threshold, int32_t step) {
    RuleFadeRecord = {};
    RuleFadeRecord.alpha = threshold;
    RuleFadeRecord.state = kind;
    RuleFadeRecord.speed = step;
    WaitLayer = LayerScreenFade;
    ScriptRunning = 0;
  }
};

TEST_F(RuleTest, HardWipeCopiesPixelsAtOrAboveTheThreshold) {
  StartWipe(RuleKindHard, 64);
  StepRuleTransition();  // threshold 191
  EXPECT_EQ(wipe.alpha, 191);
  for (int i = 0; i < kW * kH; ++i) {
    const size_t at = static_cast<size_t>(i) * 3;
    const uint8_t expected = Rule(i) >= 191 ? TransitionPicture[at] : static_cast<uint8_t>(1 + i % kW);
    ASSERT_EQ(BackgroundPicture[at], expected) << i;
  }
  EXPECT_EQ(WaitLayer, LayerRuleTransition);
}

struct WipeCountCase {
  int32_t kind;
  int32_t step;
  int steps;
};
void PrintTo(const WipeCountCase& c, std::ostream* os) { *os << "kind " << c.kind << " step " << c.step; }
class WipeCountTest : public RuleTest, public ::testing::WithParamInterface<WipeCountCase> {};

TEST_P(WipeCountTest, FinishesAfterItsStepsWithTheNewBackground) {
  const WipeCountCase c = GetParam();
  StartWipe(c.kind, c.step);
  EXPECT_EQ(StepsUntilWipeEnds(), c.steps);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_TRUE(std::equal(TransitionPicture.begin(), TransitionPicture.begin() + kW * kH * 3,
                         BackgroundPicture.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WipeCountTest,
    ::testing::Values(WipeCountCase{RuleKindHard, 255, 2},  // 0, then -255
                      WipeCountCase{RuleKindHard, 64, 4},   // 191, 127, 63, -1
                      WipeCountCase{RuleKindHard | RuleKindUnskippable, 64, 4},
                      // 155, 55, -45, -145, -245: the last multiple of 100 at or
                      // below -255 is -200
                      WipeCountCase{RuleKindSoft, 100, 5},
                      WipeCountCase{RuleKindSoft, 255, 2},   // 0, -255
                      // no step, or one that moves away from the end: ends at once
                      WipeCountCase{RuleKindSoft, 0, 1},
                      WipeCountCase{RuleKindSoft, -100, 1},
                      WipeCountCase{RuleKindHard, 0, 1},
                      WipeCountCase{RuleKindHard, -64, 1},
                      WipeCountCase{RuleKindGraded, 1, 34},  // 255 down to -255 by 15
                      WipeCountCase{RuleKindGraded | RuleKindUnskippable, 99, 34}));

TEST_F(RuleTest, SoftWipeRaisesTheMaskByTheStepCappedAt255) {
  StartWipe(RuleKindSoft, 100);
  StepRuleTransition();  // 155
  StepRuleTransition();  // 55
  for (int i = 0; i < kW * kH; ++i) {
    const int r = Rule(i);
    const int expected = (r >= 155 ? 100 : 0) + (r >= 55 ? 100 : 0);
    ASSERT_EQ(Mask(i), expected) << i;
    ASSERT_EQ(TransitionMask[static_cast<size_t>(i) * 3 + 2], expected);
  }
  StepRuleTransition();  // -45: every pixel gains 100, capped
  for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(Mask(i), std::min(255, (Rule(i) >= 155 ? 300 : Rule(i) >= 55 ? 200 : 100)));
}

TEST_F(RuleTest, GradedWipeSetsTheMaskFromTheRuleDistance) {
  StartWipe(RuleKindGraded, 0);
  for (int k = 0; k < 10; ++k) StepRuleTransition();  // threshold 105
  EXPECT_EQ(wipe.alpha, 105);
  for (int i = 0; i < 32; ++i) {
    const int r = Rule(i);
    // Pixels below the threshold keep what they had (0 here).
    ASSERT_EQ(Mask(i), r >= 105 ? r - 105 : 0) << i;
  }
}

TEST_F(RuleTest, ReverseKindsDoNotStepTheWipe) {
  StartWipe(RuleKindHardReverse, 64);
  for (int i = 0; i < 10; ++i) StepRuleTransition();
  EXPECT_EQ(wipe.state, RuleKindHardReverse);
  EXPECT_EQ(wipe.alpha, 255);
  EXPECT_EQ(WaitLayer, LayerRuleTransition);
}

struct FadeCountCase {
  const char* name;
  int32_t kind;
  int32_t threshold;
  int32_t step;
  int stepsToCover;      // steps until the cover's end state is in place
  bool endsWaitThere;    // the soft kinds end the wait in that step
  int32_t coverState;    // LayerScreenFade after the fade
  int32_t coverAlpha;
};
void PrintTo(const FadeCountCase& c, std::ostream* os) { *os << c.name; }
class FadeCountTest : public RuleTest, public ::testing::WithParamInterface<FadeCountCase> {};

TEST_P(FadeCountTest, CoverComesOrGoesThenTheWaitEnds) {
  const FadeCountCase c = GetParam();
  cover = {};
  cover.imageId = 7;
  if (c.threshold == 0) {
    cover.state = 0;
    std::fill(TransitionMask.begin(), TransitionMask.end(), 255);
  }
  StartFade(c.kind, c.threshold, c.step);
  for (int s = 1; s < c.stepsToCover; ++s) {
    StepRuleFade();
    ASSERT_EQ(RuleFadeRecord.state, c.kind) << "step " << s;
    ASSERT_EQ(WaitLayer, LayerScreenFade);
  }
  StepRuleFade();
  EXPECT_EQ(cover.state, c.coverState);
  EXPECT_EQ(cover.alpha, c.coverAlpha);
  if (c.endsWaitThere) {
    EXPECT_EQ(RuleFadeRecord.state, 0);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
    return;
  }
  EXPECT_EQ(RuleFadeRecord.state, RuleKindFinished);
  EXPECT_EQ(WaitLayer, LayerScreenFade);
  EXPECT_EQ(ScriptRunning, 0);
  StepRuleFade();
  EXPECT_EQ(RuleFadeRecord.state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FadeCountTest,
    ::testing::Values(
        FadeCountCase{"HardIn", RuleKindHard, 255, 64, 4, false, LayerStateShown, 255},
        FadeCountCase{"SoftIn", RuleKindSoft, 255, 100, 5, true, LayerStateShown, 255},
        FadeCountCase{"GradedIn", RuleKindGraded, 255, 1, 34, false, LayerStateShown, 255},
        FadeCountCase{"HardOut", RuleKindHardReverse, 0, 64, 4, false, 0, 0},  // 64 ... 256
        // 100, 200, 300, 400 < (255 / 100) * 100 + 255 = 455 <= 500
        FadeCountCase{"SoftOut", RuleKindSoftReverse, 0, 100, 5, true, 0, 0},
        FadeCountCase{"SoftOutExtra", RuleKindSoftReverse | RuleKindReverseExtra, 0, 100, 5, true, 0, 0},
        FadeCountCase{"GradedOut", RuleKindGradedReverse, 0, 1, 17, false, 0, 0},  // 15 ... 255
        // a step of 0 or below would never reach the end: the fade ends at once
        FadeCountCase{"HardInNoStep", RuleKindHard, 255, 0, 1, false, LayerStateShown, 255},
        FadeCountCase{"SoftInBackwards", RuleKindSoft, 255, -100, 1, true, LayerStateShown, 255},
        FadeCountCase{"HardOutBackwards", RuleKindHardReverse, 0, -64, 1, false, 0, 0},
        FadeCountCase{"SoftOutNoStep", RuleKindSoftReverse, 0, 0, 1, true, 0, 0}),
    [](const ::testing::TestParamInfo<FadeCountCase>& info) { return std::string(info.param.name); });

TEST_F(RuleTest, HardFadeInFillsTheWholeMaskAtItsEnd) {
  StartFade(RuleKindHard, 255, 64);
  StepRuleFade();  // 191
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Mask(i), Rule(i) >= 191 ? 255 : 0) << i;
  for (int s = 0; s < 3; ++s) StepRuleFade();
  for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(Mask(i), 255) << i;
}

TEST_F(RuleTest, GradedFadeInEndsOnTheBlankCover) {
  cover.imageId = 9;
  StartFade(RuleKindGraded, 255, 0);
  for (int s = 0; s < 34; ++s) StepRuleFade();
  EXPECT_EQ(cover.imageId, 0);
}

TEST_F(RuleTest, ReverseFadesClearTheMaskBehindTheThreshold) {
  std::fill(TransitionMask.begin(), TransitionMask.end(), 255);
  StartFade(RuleKindHardReverse, 0, 64);
  StepRuleFade();  // 64
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Mask(i), Rule(i) <= 64 ? 0 : 255) << i;

  std::fill(TransitionMask.begin(), TransitionMask.end(), 255);
  StartFade(RuleKindSoftReverse, 0, 100);
  StepRuleFade();  // 100: pixels below lose 100
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Mask(i), Rule(i) < 100 ? 155 : 255) << i;

  std::fill(TransitionMask.begin(), TransitionMask.end(), 255);
  StartFade(RuleKindGradedReverse, 0, 0);
  StepRuleFade();  // 15
  for (int i = 0; i < 32; ++i) ASSERT_EQ(Mask(i), Rule(i) >= 15 ? Rule(i) - 15 : 255) << i;
}

TEST_F(RuleTest, FinishedFadeEndsTheWaitWhateverWaitLayerIs) {
  StartFade(RuleKindFinished, 0, 0);
  WaitLayer = 0;
  StepRuleFade();
  EXPECT_EQ(RuleFadeRecord.state, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

}  // namespace
}  // namespace tsumugi
