// FinishTransitionOnClick and FinishTransition side by side: what each does
// to the same pending transition, and where they differ.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/slide_rule.h"
#include "transition_fixture.h"

namespace tsumugi {
namespace {

using test::TransitionTest;

// Puts one layer into a pending transition, ends it by click or by skip, and compares the layer,
// the wait and the two pictures with what is expected. A table holds both outcomes for each state,
// and one test body runs it both ways. Separate tests cover the conditions a table row cannot
// express: game modes, timed waits, rule wipes and the character slots in rows 40 to 48. Both
// functions act on the global layer table, WaitLayer and ScriptRunning, so each case starts its
// transition anew.
enum class Picture { Kept, Copied, Exchanged };

struct Outcome {
  int32_t state;
  int32_t waitLayer;  // 0: the wait ended
  Picture picture;
};

// One starting state with the result of each function, so that a difference between them can be
// read off a single row.
struct FinishCase {
  const char* name;
  int index;
  int32_t state;
  Outcome click;
  Outcome skip;
};

// The two differ in the cross fade, where a click copies the new picture and a skip exchanges the
// pair, and in the text reveal, which only a click ends. The last four rows stay pending after
// either call.
constexpr FinishCase kCases[] = {
    {"FadeIn", LayerNameWindow, LayerStateFadeIn, {1, 0, Picture::Kept}, {1, 0, Picture::Kept}},
    {"FadeOut", LayerNameWindow, LayerStateFadeOut, {0, 0, Picture::Kept}, {0, 0, Picture::Kept}},
    {"CrossFade", LayerSecondBackground, LayerStateCrossFade, {0, 0, Picture::Copied}, {0, 0, Picture::Exchanged}},
    {"BlockReveal", LayerSecondBackground, LayerStateBlockReveal, {0, 0, Picture::Exchanged},
     {0, 0, Picture::Exchanged}},
    {"TextReveal", LayerMessageText, LayerStateTextReveal, {1, 0, Picture::Kept},
     {LayerStateTextReveal, LayerMessageText, Picture::Kept}},
    {"AllCharactersFadeOut", LayerCharacterA, LayerStateAllCharactersFadeOut, {0, 0, Picture::Kept},
     {0, 0, Picture::Kept}},
    {"CharacterChange", LayerCharacterChange, LayerStateCharacterChange, {0, 0, Picture::Kept},
     {0, 0, Picture::Kept}},
    {"TelopEffect", LayerTelop, 0x20, {0x20, LayerTelop, Picture::Kept}, {0x20, LayerTelop, Picture::Kept}},
    {"AnimeWait", LayerAnimeWait, LayerStateAnimeWait, {LayerStateAnimeWait, LayerAnimeWait, Picture::Kept},
     {LayerStateAnimeWait, LayerAnimeWait, Picture::Kept}},
    {"AfterLoadFade", LayerScreenFade, LayerStateAfterLoadFade,
     {LayerStateAfterLoadFade, LayerScreenFade, Picture::Kept},
     {LayerStateAfterLoadFade, LayerScreenFade, Picture::Kept}},
    {"MenuFadeBlank", LayerScreenFade, LayerStateMenuFadeBlank,
     {LayerStateMenuFadeBlank, LayerScreenFade, Picture::Kept},
     {LayerStateMenuFadeBlank, LayerScreenFade, Picture::Kept}},
};

// GoogleTest finds this through the namespace of the type and prints the name in failure messages
// instead of the raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class FinishTableTest : public TransitionTest,
                        public ::testing::WithParamInterface<std::tuple<FinishCase, bool>> {};

TEST_P(FinishTableTest, EndsWhatItKnows) {
  const auto [c, byClick] = GetParam();
  const Outcome& expected = byClick ? c.click : c.skip;
  LayerTable[LayerCharacterA].imageId = 4;
  LayerRecord& r = Start(c.index, c.state, 2800, 128);
  r.x = 6;
  r.y = 8;
  r.width = 3;
  r.height = 30;
  r.imageId = 0;
  // The result is true even for rows that stay pending: it tells that a transition was waiting,
  // not that it ended.
  EXPECT_TRUE(byClick ? FinishTransitionOnClick() : FinishTransition());
  EXPECT_EQ(r.state, expected.state);
  EXPECT_EQ(WaitLayer, expected.waitLayer);
  // The script resumes exactly when the wait is over.
  EXPECT_EQ(ScriptRunning, expected.waitLayer == 0 ? 1 : 0);
  // The background starts filled with 10 and the incoming picture with 200, so the fill values
  // show whether they were left, copied or swapped.
  switch (expected.picture) {
    case Picture::Kept:
      EXPECT_TRUE(BackgroundIs(10));
      EXPECT_TRUE(TransitionIs(200));
      break;
    case Picture::Copied:
      EXPECT_TRUE(BackgroundIs(200));
      EXPECT_TRUE(TransitionIs(200));
      break;
    case Picture::Exchanged:
      EXPECT_TRUE(BackgroundIs(200));
      EXPECT_TRUE(TransitionIs(10));
      break;
  }
  if (c.state == LayerStateFadeIn) {
    EXPECT_EQ(r.alpha, 255);
  }
  if (c.state == LayerStateFadeOut || c.state == LayerStateCrossFade) {
    EXPECT_EQ(r.alpha, 0);
  }
  // The reveal keeps its progress in these fields, set to 6, 8, 3 and 30 above; they must not leak
  // into a later use of the layer.
  if (c.state == LayerStateBlockReveal) {
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
  }
  // A click completes the text by raising speed to the height, 30 here.
  if (c.state == LayerStateTextReveal && byClick) {
    EXPECT_EQ(r.speed, 30);
    EXPECT_EQ(r.srcX, 1);
  }
  if (c.state == LayerStateAllCharactersFadeOut) {
    EXPECT_EQ(LayerTable[LayerCharacterA].imageId, 0);
  }
  // The change is carried out, not dropped: character A is shown and its picture holds the new
  // 200.
  if (c.state == LayerStateCharacterChange) {
    EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateShown);
    EXPECT_EQ(LayerPictureA[0], 200);
  }
  // A click leaves the effect running and the wait in place, but moves y to this large value; a
  // skip does not touch it.
  if (c.state == 0x20) {
    EXPECT_EQ(r.y, byClick ? 0x0FFFFFF0 : 8);
  }
  // A skip shortens the fade by setting its start time to 0, and a click leaves the time alone.
  // The state is unchanged in both cases.
  if (c.state == LayerStateMenuFadeBlank) {
    EXPECT_EQ(TransitionStart, byClick ? start : 0u);
  }
}

// Eleven rows run both ways make 22 tests, named like CrossFade_Click and CrossFade_Skip.
INSTANTIATE_TEST_SUITE_P(States, FinishTableTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<FinishCase, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Click" : "_Skip");
                         });

TEST_F(TransitionTest, NothingPendingIsFalseForBoth) {
  EXPECT_FALSE(FinishTransitionOnClick());
  EXPECT_FALSE(FinishTransition());
}

// In these four modes a skip returns false and changes nothing despite the pending wait. The click
// that follows ends the same fade, which shows that only the skip looks at the mode.
TEST_F(TransitionTest, SkipLeavesTheRChartModesAlone) {
  for (int32_t mode : {ModeRChartIntro, ModeRChartAnimate, ModeRChart, ModeRChartLeave}) {
    GameMode = mode;
    LayerRecord& r = Start(LayerNameWindow, LayerStateFadeIn, 2800);
    EXPECT_FALSE(FinishTransition());
    EXPECT_EQ(r.state, LayerStateFadeIn);
    EXPECT_EQ(WaitLayer, LayerNameWindow);
    EXPECT_TRUE(FinishTransitionOnClick());
    EXPECT_EQ(r.state, LayerStateShown);
  }
}

// The timed-wait flag keeps the start time as it was; without it the same fade has its time set to
// 0.
TEST_F(TransitionTest, MenuFadesWithATimedWaitAreNotShortened) {
  Start(LayerScreenFade, LayerStateMenuFadeIn | LayerStateTimedWait, 2800);
  EXPECT_TRUE(FinishTransition());
  EXPECT_EQ(TransitionStart, start);
  for (int32_t state : {LayerStateMenuFadeBlankHide, LayerStateMenuFadeIn}) {
    Start(LayerScreenFade, state, 2800);
    EXPECT_TRUE(FinishTransition());
    EXPECT_EQ(TransitionStart, 0u);
  }
}

TEST_F(TransitionTest, RuleWipeIsCutShortUnlessItIsClickProof) {
  for (bool byClick : {true, false}) {
    LayerRecord& wipe = Start(LayerRuleTransition, RuleKindSoft, 10, 255);
    // An earlier round leaves 200 in the background, so it is refilled to make the next result
    // visible.
    std::fill(BackgroundPicture.begin(), BackgroundPicture.end(), 10);
    EXPECT_TRUE(byClick ? FinishTransitionOnClick() : FinishTransition());
    EXPECT_EQ(wipe.state, 0);
    EXPECT_TRUE(BackgroundIs(200));
    EXPECT_EQ(WaitLayer, 0);

    // With the unskippable bit neither function ends the wipe, yet both still return true because
    // it is pending.
    for (int32_t proof : {RuleKindHard | RuleKindUnskippable, RuleKindSoft | RuleKindUnskippable}) {
      LayerRecord& kept = Start(LayerRuleTransition, proof, 10, 255);
      std::fill(BackgroundPicture.begin(), BackgroundPicture.end(), 10);
      EXPECT_TRUE(byClick ? FinishTransitionOnClick() : FinishTransition());
      EXPECT_EQ(kept.state, proof);
      EXPECT_TRUE(BackgroundIs(10));
      EXPECT_EQ(WaitLayer, LayerRuleTransition);
    }
  }
}

// Prepares a change of one character slot: row 46 holds the new picture's placement and row 47
// that of its strip. The distinct numbers show which field was copied from where. Row 40 is a
// second slot that is fading in, for the tests with the all-slots fade.
class CharaModeFinishTest : public TransitionTest {
 protected:
  void SetUp() override {
    TransitionTest::SetUp();
    LayerRecord& change = LayerTable[46];
    change = {};
    change.state = LayerStateFadeIn;
    change.x = 11;
    change.y = 12;
    change.width = 13;
    change.height = 14;
    change.srcX = 15;
    change.srcY = 16;
    LayerRecord& strip = LayerTable[47];
    strip = {};
    strip.state = LayerStateFadeIn | 0x10;
    // Slot 2 makes rows 42 and 45 the targets of the commit.
    strip.imageId = 2;  // the slot being changed
    strip.x = 21;
    strip.srcY = 26;
    LayerTable[40].imageId = 3;
    LayerTable[40].state = LayerStateFadeIn;
  }
  // Checks that both temporary rows were moved into the slot and then cleared, so that the change
  // cannot be applied twice.
  void ExpectCommitted() {
    EXPECT_EQ(LayerTable[46].state, 0);
    EXPECT_EQ(LayerTable[47].state, 0);
    EXPECT_EQ(LayerTable[42].state, LayerStateShown);
    EXPECT_EQ(LayerTable[42].alpha, 255);
    EXPECT_EQ(LayerTable[42].x, 11);
    EXPECT_EQ(LayerTable[42].srcY, 16);
    EXPECT_EQ(LayerTable[45].state, LayerStateShown);
    EXPECT_EQ(LayerTable[45].x, 21);
    EXPECT_EQ(LayerTable[45].srcY, 26);
  }
};

TEST_F(CharaModeFinishTest, ClickCommitsTheChangeSlotEvenWithoutAWait) {
  // Stopped first, so that the 1 below can only come from the click.
  ScriptRunning = 0;
  EXPECT_TRUE(FinishTransitionOnClick());
  ExpectCommitted();
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(CharaModeFinishTest, SkipCommitsTheChangeSlotOnlyWhileAWaitIsPending) {
  EXPECT_FALSE(FinishTransition());
  EXPECT_EQ(LayerTable[46].state, LayerStateFadeIn);
  // Any pending layer is enough here; the name window has no part in the change itself.
  WaitLayer = LayerNameWindow;
  EXPECT_TRUE(FinishTransition());
  ExpectCommitted();
}

// Two clicks are needed. The first commits the slot and leaves row 48 and its wait as they are,
// and the second ends the fade and shows row 40.
TEST_F(CharaModeFinishTest, ClickTakesTheChangeSlotFirstSkipTheAllSlotsFade) {
  Start(48, LayerStateFadeIn, 2800);
  EXPECT_TRUE(FinishTransitionOnClick());
  ExpectCommitted();
  EXPECT_EQ(LayerTable[48].state, LayerStateFadeIn);
  EXPECT_EQ(WaitLayer, 48);
  EXPECT_TRUE(FinishTransitionOnClick());
  EXPECT_EQ(LayerTable[48].state, 0);
  EXPECT_EQ(LayerTable[40].state, LayerStateShown);
  EXPECT_EQ(WaitLayer, 0);
}

// A skip takes the opposite order, so the change in row 46 is still unfinished when the wait has
// ended.
TEST_F(CharaModeFinishTest, SkipEndsTheAllSlotsFadeBeforeTheChangeSlot) {
  Start(48, LayerStateFadeIn, 2800);
  EXPECT_TRUE(FinishTransition());
  EXPECT_EQ(LayerTable[48].state, 0);
  EXPECT_EQ(LayerTable[40].state, LayerStateShown);
  EXPECT_EQ(LayerTable[40].alpha, 255);
  EXPECT_EQ(LayerTable[46].state, LayerStateFadeIn);
  EXPECT_EQ(WaitLayer, 0);
}

}  // namespace
}  // namespace tsumugi
