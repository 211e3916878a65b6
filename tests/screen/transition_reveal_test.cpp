// The text reveal and the block reveal of StepTransition.
#include <gtest/gtest.h>

#include "state/messages.h"
#include "transition_fixture.h"

namespace tsumugi {
namespace {

using test::TransitionTest;

class TextRevealTest : public TransitionTest {
 protected:
  // 50 ms per character, 60 characters, started now.
  LayerRecord& StartReveal() {
    std::fill(std::begin(TextWaitPoints), std::end(TextWaitPoints), 0);
    std::fill(std::begin(TextLineStarts), std::end(TextLineStarts), 0);
    MessageHistory.records[0].layoutFlag = 0;
    LayerRecord& r = Start(LayerMessageText, LayerStateTextReveal, 0);
    r.width = static_cast<int32_t>(start);
    r.srcX = 5;
    r.height = 60;
    r.imageId = 0;
    return r;
  }
};

TEST_F(TextRevealTest, CharactersAppearByTimeAndEveryStepReportsTwo) {
  LayerRecord& r = StartReveal();
  EXPECT_EQ(StepAt(0), 2);
  EXPECT_EQ(r.speed, 0);
  EXPECT_EQ(StepAt(149), 2);
  EXPECT_EQ(r.speed, 2);
  EXPECT_EQ(StepAt(3000), 2);  // exactly 60: still revealing
  EXPECT_EQ(r.speed, 60);
  EXPECT_EQ(r.state, LayerStateTextReveal);
  EXPECT_EQ(WaitLayer, LayerMessageText);
  EXPECT_EQ(StepAt(3050), 2);  // 61 > 60: the whole text, the wait ends
  EXPECT_EQ(r.speed, 60);
  EXPECT_EQ(r.state, LayerStateShown);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TextRevealTest, WaitPointPausesAndTheRevealResumesFromTheSameStart) {
  LayerRecord& r = StartReveal();
  TextWaitPoints[0] = 10;
  GameMode = ModeText;
  EXPECT_EQ(StepAt(499), 2);  // 9 shown
  EXPECT_EQ(r.speed, 9);
  EXPECT_EQ(StepAt(620), 2);  // 12 due, held at the wait point
  EXPECT_EQ(r.speed, 10);
  EXPECT_EQ(r.state, LayerStateShown);
  EXPECT_EQ(r.imageId, 1);
  EXPECT_EQ(TextWaitPoints[0], 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerClickIcon].imageId, static_cast<int32_t>(start + 620));
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(StepTransition(), TransitionIdle);

  // The click re-arms the reveal; what fell due meanwhile shows at once.
  r.state = LayerStateTextReveal;
  WaitLayer = LayerMessageText;
  EXPECT_EQ(StepAt(1200), 2);
  EXPECT_EQ(r.speed, 24);
}

TEST_F(TextRevealTest, LineBreakPassesOverTheRestOfTheLine) {
  LayerRecord& r = StartReveal();
  TextLineStarts[0] = 30;  // a "/r" at cell 30 (4 into the second line)
  EXPECT_EQ(StepAt(1500), 2);
  EXPECT_EQ(r.speed, 30);
  EXPECT_EQ(r.width, static_cast<int32_t>(start - 50 * 22));
  EXPECT_EQ(StepAt(1500), 2);
  EXPECT_EQ(r.speed, 52);
}

TEST_F(TextRevealTest, LineBreakSkipNeedsThePlainLayoutAndACellInsideALine) {
  {
    LayerRecord& r = StartReveal();
    TextLineStarts[0] = 30;
    MessageHistory.records[0].layoutFlag = 1;
    StepAt(1500);
    EXPECT_EQ(r.width, static_cast<int32_t>(start));
  }
  {
    LayerRecord& r = StartReveal();
    TextLineStarts[1] = 52;  // a multiple of 26: nothing to pass over
    StepAt(2600);
    EXPECT_EQ(r.width, static_cast<int32_t>(start));
  }
}

TEST_F(TextRevealTest, ZeroRevealStepShowsTheWholeTextAtOnce) {
  LayerRecord& r = StartReveal();
  r.srcX = 0;
  EXPECT_EQ(StepAt(0), 2);
  EXPECT_EQ(r.speed, 60);
  EXPECT_EQ(r.state, LayerStateShown);
  EXPECT_EQ(WaitLayer, 0);
}

// ---- block reveal ----

class BlockRevealTest : public TransitionTest {
 protected:
  static uint8_t MaskAt(int x, int row) { return TransitionMask[(static_cast<size_t>(row) * 64 + x) * 3]; }
  LayerRecord& StartReveal(int32_t kind, int32_t shift, int index) {
    BlockRevealKind = kind;
    LayerTable[LayerSecondBackground].speed = shift;
    LayerRecord& r = Start(index, LayerStateBlockReveal, shift);
    r.x = r.y = r.width = r.height = 0;
    return r;
  }
  int StepsToEnd() {
    int steps = 0;
    while (WaitLayer != 0 && steps < 1000) {
      EXPECT_EQ(StepTransition(), 1);
      ++steps;
    }
    return steps;
  }
};

TEST_F(BlockRevealTest, ColumnsCombEveryBlockUpToItsEnd) {
  LayerRecord& r = StartReveal(BlockRevealColumns, 1, LayerScreenFade);
  r.srcX = 32;
  StepTransition();  // x 2: column 0 of each block
  EXPECT_EQ(MaskAt(0, 0), 255);
  EXPECT_EQ(MaskAt(32, 63), 255);
  EXPECT_EQ(MaskAt(1, 0), 0);
  EXPECT_EQ(r.width, 1);
  EXPECT_EQ(StepsToEnd() + 1, 32);
  for (int x = 0; x < 64; ++x) ASSERT_EQ(MaskAt(x, 10), 255) << x;
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(r.x, 0);
  EXPECT_TRUE(BackgroundIs(200));
  EXPECT_TRUE(TransitionIs(10));
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(BlockRevealTest, ShiftZeroSetsOnlyEveryOtherColumn) {
  LayerRecord& r = StartReveal(BlockRevealColumns, 0, LayerSecondBackground);
  r.srcX = 32;
  EXPECT_EQ(StepsToEnd(), 16);
  for (int x = 0; x < 32; ++x) ASSERT_EQ(MaskAt(x, 5), x % 2 == 0 ? 255 : 0) << x;
}

TEST_F(BlockRevealTest, RowsCombEveryBandFromTheBottom) {
  LayerRecord& r = StartReveal(BlockRevealRows, 1, LayerScreenFade);
  r.srcY = 31;
  StepTransition();  // y 2: rows 32 and 64 (outside)
  EXPECT_EQ(MaskAt(3, 32), 255);
  EXPECT_EQ(MaskAt(3, 31), 0);
  EXPECT_EQ(StepsToEnd() + 1, 32);
  // Rows 1-32 and 33-63 are set; row 0 would be the next comb line.
  for (int row = 1; row < 64; ++row) ASSERT_EQ(MaskAt(7, row), 255) << row;
  EXPECT_EQ(MaskAt(7, 0), 0);
  EXPECT_EQ(r.height, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_TRUE(BackgroundIs(200));
}

TEST_F(BlockRevealTest, UnknownKindWaitsWithoutDrawing) {
  LayerRecord& r = StartReveal(7, 1, LayerScreenFade);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(StepTransition(), 1);
  EXPECT_EQ(r.state, LayerStateBlockReveal);
  EXPECT_EQ(WaitLayer, LayerScreenFade);
  EXPECT_EQ(MaskAt(0, 0), 0);
}

}  // namespace
}  // namespace tsumugi
