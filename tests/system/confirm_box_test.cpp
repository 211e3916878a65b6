// The confirmation box on the running engine: opened by a close request or
// by Game_END(0), drawn over the frozen screen, lit by the pointer and
// answered by clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "platform/platform.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/variables.h"
#include "system/confirm_box.h"
#include "system/confirm_box_fixture.h"
#include "system/confirm_box_open.h"

namespace tsumugi::test {
namespace {

constexpr const char* kWaitingScript = "%MoveAll(1);%MoveAll(1);%MoveAll(1);";
// SetFlag(1) right behind the question serves as a marker: GameFlags[1] stays 0 until the script
// runs on past the box.
constexpr const char* kAskingScript = "%Game_END(0);%SetFlag(1);%MoveAll(1);%MoveAll(1);";

TEST_F(ConfirmBoxTest, TheCloseRequestFreezesTheScreenUnderTheBox) {
  StartGame(kWaitingScript);
  Turns(5);
  Render();
  // The reference is a copy taken before the request, since the next Render overwrites
  // FrameBuffer.
  const std::vector<uint8_t> before(FrameBuffer.begin(), FrameBuffer.end());
  // The corner lies outside both buttons, so the box opens with nothing lit.
  PointAt(0, 0);
  Press(EventKind::CloseRequest);
  Turns(1);
  ASSERT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  EXPECT_EQ(ConfirmBoxState.hoveredButton, ConfirmNone);
  Render();
  // The box covers rows 252 to 347, the 96 rows of the art's frame. Rows 251 and 348 are its
  // direct neighbours, and 0 and 599 are the edges of the screen; all four must be unchanged byte
  // for byte.
  for (int y : {0, 251, 348, 599}) {
    SCOPED_TRACE(y);
    const size_t row = PixelOffset(0, y, 800, 600);
    EXPECT_EQ(std::memcmp(FrameBuffer.data() + row, before.data() + row, 800 * 3), 0);
  }
  // The frame over the full width, the question of kind 2 in its place.
  EXPECT_EQ(FramePixel(0, 252), kFrameColour);
  EXPECT_EQ(FramePixel(799, 347), kFrameColour);
  // The question strip is 256 by 32 pixels with its corner at (274, 268), so its last pixel is
  // (529, 299). The checks step one pixel outside it to the left, to the right and below.
  EXPECT_EQ(FramePixel(273, 268), kFrameColour);
  EXPECT_EQ(FramePixel(274, 268), QuestionColour(2));
  EXPECT_EQ(FramePixel(529, 299), QuestionColour(2));
  EXPECT_EQ(FramePixel(530, 299), kFrameColour);
  EXPECT_EQ(FramePixel(274, 300), kFrameColour);
  EXPECT_EQ(FramePixel(232, 305), kFrameColour) << "nothing hovered, nothing lit";
}

struct HoverCase {
  const char* name;
  int x, y;
  int32_t hovered;
};

class ConfirmHoverTest : public ConfirmBoxTest, public ::testing::WithParamInterface<HoverCase> {};

// The box is opened with the pointer away from the buttons and only then is the pointer moved, so
// the highlight comes from a later tick's hover and not from the opening.
TEST_P(ConfirmHoverTest, LightsTheButtonUnderThePointer) {
  const HoverCase& c = GetParam();
  StartGame(kWaitingScript);
  Turns(3);
  PointAt(0, 0);
  Press(EventKind::CloseRequest);
  Turns(1);
  PointAt(c.x, c.y);
  Turns(2);
  EXPECT_EQ(ConfirmBoxState.hoveredButton, c.hovered);
  Render();
  const bool yes = c.hovered == ConfirmYes;
  const bool no = c.hovered == ConfirmNo;
  EXPECT_EQ(FramePixel(232, 305), yes ? kYesColour : kFrameColour);
  EXPECT_EQ(FramePixel(359, 328), yes ? kYesColour : kFrameColour);
  // The lit rectangle takes h + 1 rows: its last row is art row 120.
  EXPECT_EQ(FramePixel(232, 329), yes ? QuestionColour(1) : kFrameColour);
  // Column 360 still counts as a hit, but the highlight is 128 columns wide and ends at 359, so
  // this pixel keeps the frame colour even when yes is lit.
  EXPECT_EQ(FramePixel(360, 305), kFrameColour);
  EXPECT_EQ(FramePixel(440, 305), no ? kNoColour : kFrameColour);
  EXPECT_EQ(FramePixel(567, 328), no ? kNoColour : kFrameColour);
  EXPECT_EQ(FramePixel(440, 330), kFrameColour);
}

// Both far edges belong to a button: yes reaches 232 + 128 = 360 and 305 + 24 = 329, no reaches
// 440 + 128 = 568. The points at x 361 and y 330 lie just one pixel beyond.
INSTANTIATE_TEST_SUITE_P(Points, ConfirmHoverTest,
                         ::testing::Values(HoverCase{"YesCorner", 232, 305, ConfirmYes},
                                           HoverCase{"YesFarCorner", 360, 329, ConfirmYes},
                                           HoverCase{"NoCentre", 503, 320, ConfirmNo},
                                           HoverCase{"NoFarCorner", 568, 329, ConfirmNo},
                                           HoverCase{"PastYes", 361, 329, ConfirmNone},
                                           HoverCase{"BelowNo", 500, 330, ConfirmNone},
                                           HoverCase{"Between", 400, 320, ConfirmNone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmBoxTest, HoverMovesFromYesToNoAndOff) {
  StartGame(kWaitingScript);
  Turns(3);
  PointAt(0, 0);
  Press(EventKind::CloseRequest);
  Turns(1);
  // One box is kept open for all three positions, so the highlight layer has to move from one
  // button to the other and then switch off, without being set up anew.
  for (auto [x, hovered, state] : {std::tuple{300, ConfirmYes, 1}, std::tuple{500, ConfirmNo, 1},
                                   std::tuple{50, ConfirmNone, 0}}) {
    SCOPED_TRACE(x);
    PointAt(x, 310);
    Turns(2);
    EXPECT_EQ(ConfirmBoxState.hoveredButton, hovered);
    EXPECT_EQ(LayerTable[LayerClickIcon].state, state);
    if (state != 0) {
      // The layer's x is the left edge of the lit button; it is checked only while the layer is
      // on.
      EXPECT_EQ(LayerTable[LayerClickIcon].x, hovered == ConfirmYes ? 232 : 440);
    }
  }
}

TEST_F(ConfirmBoxTest, YesToTheCloseRequestEndsTheProgram) {
  StartGame(kWaitingScript);
  Turns(3);
  Press(EventKind::CloseRequest);
  Turns(1);
  PointAt(300, 317);
  Turns(2);
  // Read before Press, because Press itself advances the clock by 100 ms. Those and the 100 ms of
  // the answer make the 200 expected below; the loop turns may add more.
  const uint32_t before = platform.clock;
  Press(EventKind::LButtonDown);
  EXPECT_FALSE(Turns(5)) << "the loop ended";
  EXPECT_EQ(QuitFlag.load(), 1);
  EXPECT_GE(platform.clock - before, 100u + 100u) << "the answer sleeps 100 ms";
  EXPECT_EQ(GameMode, ModeConfirm) << "the box stays up to the end";
  EXPECT_EQ(Stop(), 0);
}

struct AnswerCase {
  const char* name;
  EventKind button;
  int x, y;
  bool answered;  // false: the click missed both buttons
};

class ConfirmNoTest : public ConfirmBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

// Game_END(0) asks; no lets the script run on from the next command.
TEST_P(ConfirmNoTest, ReturnsToTheModeItCameFrom) {
  const AnswerCase& c = GetParam();
  StartGame(kAskingScript);
  Turns(3);
  ASSERT_EQ(GameMode, ModeConfirm);
  ASSERT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  // The mode is read from the open box instead of being assumed, as the script decides which one
  // was active when it asked.
  const int32_t before = ConfirmBoxState.returnMode;
  EXPECT_EQ(GameFlags[1], 0) << "the script stands while the box is open";
  PointAt(c.x, c.y);
  Turns(2);
  Press(c.button);
  Turns(1);
  // A click that misses must leave the box and its kind as they were; there is no return to check
  // in that case.
  if (!c.answered) {
    EXPECT_EQ(GameMode, ModeConfirm);
    EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
    return;
  }
  EXPECT_EQ(GameMode, before);
  EXPECT_EQ(ConfirmBoxState.kind, 0);
  // The extra turns let the script reach the command after the question, which sets the flag.
  EXPECT_TRUE(Turns(5));
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(QuitFlag.load(), 0);
}

// A left click answers only on a button, while a right click means no wherever the pointer is,
// even on yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmNoTest,
    ::testing::Values(AnswerCase{"NoButton", EventKind::LButtonDown, 500, 317, true},
                      AnswerCase{"RightClickAnywhere", EventKind::RButtonDown, 10, 10, true},
                      AnswerCase{"RightClickOnYes", EventKind::RButtonDown, 300, 317, true},
                      AnswerCase{"LeftClickBesideTheButtons", EventKind::LButtonDown, 400, 317,
                                 false},
                      AnswerCase{"JustPastYes", EventKind::LButtonDown, 361, 329, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmBoxTest, YesToGameEndQuits) {
  StartGame(kAskingScript);
  Turns(3);
  ASSERT_EQ(GameMode, ModeConfirm);
  PointAt(360, 329);  // the far corner still belongs to yes
  Turns(2);
  Press(EventKind::LButtonDown);
  EXPECT_FALSE(Turns(5));
  // Yes ends the loop without resuming the script, so the marker behind the question is never set.
  EXPECT_EQ(GameFlags[1], 0);
  EXPECT_EQ(Stop(), 0);
}

struct QuestionCase {
  int32_t kind;
  bool special;
  int question;  // the strip shown
};

class ConfirmQuestionTest : public ConfirmBoxTest,
                            public ::testing::WithParamInterface<QuestionCase> {};

// The box is opened by a direct call and drawn with no loop turn between, so neither events nor
// hovering take part. Checking two opposite corners of the strip shows that it is in place as well
// as of the right colour.
TEST_P(ConfirmQuestionTest, ShowsTheQuestionOfItsKind) {
  const QuestionCase& c = GetParam();
  StartGame(kWaitingScript);
  Turns(3);
  SetSpecialMenubarFlag(c.special);
  ASSERT_TRUE(OpenConfirmBox(c.kind, 0));
  Render();
  EXPECT_EQ(FramePixel(274, 268), QuestionColour(c.question));
  EXPECT_EQ(FramePixel(529, 299), QuestionColour(c.question));
}

// Kinds 14 and 24 share strip 4 with kind 4, and kind 13 uses strip 3. The special menu bar flag
// turns kind 5 from strip 5 to strip 7 but leaves kind 6 on its own.
INSTANTIATE_TEST_SUITE_P(Kinds, ConfirmQuestionTest,
                         ::testing::Values(QuestionCase{1, false, 1}, QuestionCase{4, false, 4},
                                           QuestionCase{14, false, 4}, QuestionCase{24, false, 4},
                                           QuestionCase{13, false, 3}, QuestionCase{5, false, 5},
                                           QuestionCase{5, true, 7}, QuestionCase{6, true, 6}));

TEST_F(ConfirmBoxTest, AFullScreenMovieDropsTheRequest) {
  StartGame(kWaitingScript);
  Turns(3);
  GameMode = ModeFullScreenMovie;
  // A refused request returns false and must leave no trace, neither in the mode nor in the kind.
  EXPECT_FALSE(OpenConfirmBox(ConfirmQuitGame, 0));
  EXPECT_EQ(GameMode, ModeFullScreenMovie);
  EXPECT_EQ(ConfirmBoxState.kind, 0);
}

// The box opened over the route chart gives the chart its own saved mode
// back, and a box opened over the box leads back below it, not into it.
TEST_F(ConfirmBoxTest, NoGivesBackTheModesKeptBelowTheBox) {
  StartGame(kWaitingScript);
  Turns(3);
  // Two return levels are set up by hand: the chart is showing, and returnMode holds the mode the
  // chart itself goes back to.
  GameMode = ModeChart;
  ConfirmBoxState.returnMode = ModeText;  // the chart's return to the game
  ASSERT_TRUE(OpenConfirmBox(ConfirmReturnToTitle, 0));
  // Opening again over the open box must keep ModeChart as the return mode. Storing ModeConfirm
  // would make no lead back into the box.
  ASSERT_TRUE(OpenConfirmBox(ConfirmReturnToTitle, 0));
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeChart);
  // The click at (500, 317) is on no. It restores both levels at once: GameMode becomes ModeChart
  // and returnMode gets ModeText back.
  ClickConfirmBox(500, 317);
  EXPECT_EQ(GameMode, ModeChart);
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeText);
}

TEST_F(ConfirmBoxTest, YesToReturnToTitleStartsTheTitleFade) {
  StartGame(kWaitingScript);
  Turns(3);
  GameMode = ModeText;
  // These layers are switched on first so that the checks below can see them reset. The character
  // layer goes from 0x40 to 1, not to 0 like the two text layers.
  LayerTable[LayerNameWindow].state = 1;
  LayerTable[LayerMessageText].state = 1;
  LayerTable[LayerCharacterA].state = 0x40;
  GameFlags[1] = 0;
  ASSERT_TRUE(OpenConfirmBox(ConfirmReturnToTitle, 0));
  ClickConfirmBox(232, 305);
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(ConfirmBoxState.kind, 0);
  EXPECT_EQ(WaitLayer, 10);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(LayerTable[LayerScreenFade].state, LayerStateTitleFade);
  EXPECT_EQ(LayerTable[LayerScreenFade].speed, 4500);
  EXPECT_EQ(LayerTable[LayerScreenFade].alpha, 0);
  // The click is handled by a direct call that leaves the virtual clock where it was, so the start
  // time can be compared exactly.
  EXPECT_EQ(TransitionStart, platform.clock);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 8);
  EXPECT_EQ(LayerTable[LayerNameWindow].state, 0);
  EXPECT_EQ(LayerTable[LayerMessageText].state, 0);
  EXPECT_EQ(LayerTable[LayerCharacterA].state, 1);
  EXPECT_EQ(TransitionMask.front(), 0xFF);
  EXPECT_EQ(TransitionPicture.front(), 0);
  // The fade runs out and the title script starts again.
  EXPECT_TRUE(Turns(80));
  EXPECT_EQ(LayerTable[LayerScreenFade].state, 0);
  EXPECT_NE(GameMode, ModeConfirm);
}

// Kind 3 has no action of its own behind yes, so the answer just closes the box and returns to the
// earlier mode, as no would.
TEST_F(ConfirmBoxTest, AQuestionWithoutAnAnswerClosesOnYes) {
  StartGame(kWaitingScript);
  Turns(3);
  GameMode = ModeText;
  ASSERT_TRUE(OpenConfirmBox(3, 0));
  ClickConfirmBox(300, 317);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ConfirmBoxState.kind, 0);
}

TEST_F(ConfirmBoxTest, TheDiscRetryStaysOpenWhileTheDiscIsMissing) {
  StartGame(kWaitingScript);
  Turns(3);
  GameMode = ModeText;
  // The test names a disc folder without creating it, so the retry cannot succeed: the question
  // stays open and no shell request is made.
  RememberDiscFolder("extra\\movie");
  ASSERT_TRUE(OpenConfirmBox(ConfirmDiscRetry, 0));
  ClickConfirmBox(300, 317);
  EXPECT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmDiscRetry);
  EXPECT_TRUE(platform.shellRequests.empty());
}

TEST_F(ConfirmBoxTest, TheKeysMoveThePointerToTheButtonCentres) {
  StartGame(kWaitingScript);
  Turns(3);
  // The unscaled targets lie 63 columns and 15 rows into each button: 232 + 63 = 295, 440 + 63 =
  // 503 and 305 + 15 = 320. The scaled row fits a factor of 1.2 with a left offset of 160: 503 *
  // 1.2 + 160 = 763.6, cut to 763, and 320 * 1.2 = 384.
  for (auto [scaled, right, x, y] :
       {std::tuple{false, false, 295, 320}, std::tuple{false, true, 503, 320},
        std::tuple{true, true, 763, 384}}) {
    SCOPED_TRACE(right);
    PresenterState = scaled ? kScaledPresenterState : kUnscaledPresenterState;
    MoveCursorToConfirmButton(right);
    EXPECT_EQ(platform.cursorX, x);
    EXPECT_EQ(platform.cursorY, y);
  }
}

}  // namespace
}  // namespace tsumugi::test
