// The full-screen layers (overlay, second background, rule wipe, screen
// fade), the object and free parts with their own pictures, the choice
// gauge, the JPEG-movie background, and the routines that bake the scene
// into the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "common/random.h"
#include "common/render_lock.h"
#include "screen/buffers.h"
#include "screen/compositor.h"
#include "screen/compositor_fixture.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::ModelPicture;
using test::SameFrame;
using test::ScreenPicture;

// The tests below use fixed coordinates such as 800 and 600, so they depend on the wide screen
// started here.
class SceneLayers : public test::CompositorHarness {
 protected:
  void SetUp() override { StartScene(true); }
};

// Which full-screen blends each state draws: picture, mask or none, alpha.
struct FullCase {
  const char* what;
  int layer;
  int32_t state;
  int32_t alpha;
  int32_t imageId;
  // Blends in order: (picture, masked, alpha).
  std::vector<std::tuple<const std::vector<uint8_t>*, const std::vector<uint8_t>*, int>> blends;
};

class FullScreenLayer : public SceneLayers, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullScreenLayer, BlendsByItsState) {
  const FullCase& c = GetParam();
  LayerTable[c.layer].state = c.state;
  LayerTable[c.layer].alpha = c.alpha;
  LayerTable[c.layer].imageId = c.imageId;
  ModelFrame model(FrameBuffer);
  for (const auto& [picture, mask, alpha] : c.blends) {
    // The mask view needs a name of its own because Whole takes a pointer to it, which must stay
    // valid during the call.
    const ModelPicture maskPicture = mask != nullptr ? ScreenPicture(*mask) : ModelPicture{};
    model.Whole(ScreenPicture(*picture), mask != nullptr ? &maskPicture : nullptr, alpha);
  }
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// Masked blends differ in their strength: the overlay and the rule wipe ignore the layer's alpha
// (99 and 30) and use 255, while the second background and the screen fade keep theirs. State 0x11
// sets two bits and draws twice, plain first and masked second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullScreenLayer,
    ::testing::Values(
        FullCase{"overlayCrossFade", LayerOverlay, 0x2, 77, 0, {{&LayerPictureA, nullptr, 77}}},
        FullCase{"overlayRandom", LayerOverlay, 0x20, 99, 0, {{&LayerPictureA, nullptr, 99}}},
        FullCase{"overlayMasked", LayerOverlay, 0x10, 99, 0,
                 {{&LayerPictureA, &LayerPictureAMask, 255}}},
        FullCase{"overlayHardWipe", LayerOverlay, 0x4, 99, 0, {}},
        FullCase{"secondBackgroundCrossFade", LayerSecondBackground, 0x8, 140, 0,
                 {{&TransitionPicture, nullptr, 140}}},
        FullCase{"secondBackgroundPanel", LayerSecondBackground, 0x800000, 60, 0,
                 {{&TransitionPicture, nullptr, 60}}},
        FullCase{"secondBackgroundBlocks", LayerSecondBackground, 0x10, 200, 0,
                 {{&TransitionPicture, &TransitionMask, 200}}},
        FullCase{"secondBackgroundBoth", LayerSecondBackground, 0x11, 200, 0,
                 {{&TransitionPicture, nullptr, 200}, {&TransitionPicture, &TransitionMask, 200}}},
        FullCase{"ruleWipeSoft", LayerRuleTransition, 0x4, 30, 0,
                 {{&TransitionPicture, &TransitionMask, 255}}},
        FullCase{"ruleWipeHard", LayerRuleTransition, 0x2, 30, 0, {}},
        FullCase{"screenFadePlain", LayerScreenFade, 0x4, 180, 0,
                 {{&TransitionPicture, nullptr, 180}}},
        FullCase{"screenFadeMasked", LayerScreenFade, 0x10, 180, 2,
                 {{&TransitionPicture, &TransitionMask, 180}}}),
    [](const ::testing::TestParamInfo<FullCase>& info) { return info.param.what; });

TEST_F(SceneLayers, TheQuickLoadFadeDrawsTheCoverWithoutItsState) {
  // Only the alpha is set; the fade layer's own state stays 0, so the blend can come only from the
  // load-fade state on layer 25.
  LayerTable[LayerScreenFade].alpha = 210;
  LayerTable[25].state = LayerStateLoadFade;
  ModelFrame model(FrameBuffer);
  model.Whole(ScreenPicture(TransitionPicture), nullptr, 210);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(SceneLayers, TheRuleFadeDrawsWhileItSteps) {
  for (int32_t kind : {0x2, 0x4, 0x8, 0x200, 0x400, 0x800, 0x1000000}) {
    RenderLockGuard lock(RenderLock);
    RuleFadeRecord.state = kind;
    // The frame carries over from one kind to the next, so the model has to be rebuilt from the
    // current FrameBuffer in each round.
    ModelFrame model(FrameBuffer);
    const ModelPicture mask = ScreenPicture(TransitionMask);
    // The last kind is the counterexample: with 0x1000000 the frame must stay untouched.
    if (kind != 0x1000000) model.Whole(ScreenPicture(TransitionPicture), &mask, 255);
    Render();
    EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels)) << "kind " << kind;
  }
}

// ---- pictures of their own ----

class ObjectPart : public SceneLayers {
 protected:
  // A 64 x 40 picture, patterned, and the part placed with `state`.
  void Place(int32_t state) {
    ObjectPartPicture.assign(64 * 40 * 3, 0);
    ObjectPartMask.assign(64 * 40 * 3, 0);
    test::FillPattern(ObjectPartPicture, 90);
    test::FillMaskPattern(ObjectPartMask, 91);
    // The record's srcY of 99 lies outside the 40-row picture. The model reads from row 0, so the
    // test fails if the drawing code starts to use that field.
    LayerTable[LayerObjectPart] = {300, 200, 8, 99, 64, 40, 170, 1, state, 0};
  }
  // Its rows from its own top, columns from srcX: the part's picture is as
  // wide as the part, so the last srcX columns lie outside it.
  void ModelPart(ModelFrame& model) {
    const ModelPicture picture{&ObjectPartPicture, 64, 40, false};
    const ModelPicture mask{&ObjectPartMask, 64, 40, false};
    model.Rect(300, 200, 64, 40, picture, &mask, 8, 0, 170);
  }
};

TEST_F(ObjectPart, DrawnAtEachOfItsDepths) {
  // Bit 1 shows the part and the high bits choose its depth. The window is shown with zero height
  // and zero alpha, so it adds no pixels and the same model fits all four placements.
  for (int32_t placement : {0x1000000, 0x2000000, 0x2000000 | 0x10000000, 0x4000000}) {
    RenderLockGuard lock(RenderLock);
    // After-buttons placement only draws inside the shown window.
    LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    Place(1 | placement);
    ModelFrame model(FrameBuffer);
    ModelPart(model);
    Render();
    EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels)) << "placement " << placement;
  }
}

TEST_F(ObjectPart, AboveTheCharactersBelowTheWindowOrAboveTheText) {
  // Before the window: the window body covers it.
  Place(1 | 0x1000000);
  // A height of 400 on the 600-row screen puts the window's top at row 200, so the part's rows 200
  // to 239 lie wholly under it and the drawing order shows in the pixels.
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 400, 255, 0, 1, 0};
  SetUserWindowColor(0, 0, 0, 200);
  ModelFrame below(FrameBuffer);
  ModelPart(below);
  const ModelPicture parts = ScreenPicture(PartsSheet);
  const ModelPicture partsMask = ScreenPicture(PartsSheetMask);
  below.Rect(0, 200, 800, 400, parts, &partsMask, 0, 200, 200);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, below.pixels));

  Place(1 | 0x4000000);
  // The first Render changed the frame, so the second model starts from that result and swaps the
  // two blends.
  ModelFrame above(FrameBuffer);
  above.Rect(0, 200, 800, 400, parts, &partsMask, 0, 200, 200);
  ModelPart(above);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, above.pixels));
}

TEST_F(ObjectPart, NothingInTheHistoryView) {
  GameMode = ModeHistoryView;
  Place(1 | 0x4000000);
  const std::vector<uint8_t> before = FrameBuffer;
  // The draw step is called directly; having nothing to draw counts as success, not as a failure.
  EXPECT_TRUE(DrawObjectPart());
  EXPECT_EQ(FrameBuffer, before);
}

TEST_F(ObjectPart, APictureSmallerThanItsRecordIsNotOverrun) {
  Place(1 | 0x4000000);
  // Rows are stored bottom-up, so cutting the vector to ten rows keeps the bottom ten and drops
  // the upper thirty.
  ObjectPartPicture.resize(64 * 10 * 3);  // a quarter of what the record says
  ModelFrame model(FrameBuffer);
  // Rows 0-29 from the top lie past the end of the smaller picture.
  const ModelPicture picture{&ObjectPartPicture, 64, 10, false};
  Render();
  // Only rows whose bytes exist are drawn: the bottom ten of the part.
  std::vector<uint8_t> expectedMask(ObjectPartMask.begin(), ObjectPartMask.begin() + 64 * 10 * 3);
  const ModelPicture mask{&expectedMask, 64, 10, false};
  // The ten rows that remain belong at the foot of the part: 200 + 40 - 10 = 230.
  model.Rect(300, 230, 64, 10, picture, &mask, 8, 0, 170);
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(SceneLayers, FreePartsFromTheirOwnPictureInTheWindow) {
  ASSERT_TRUE(AllocateFreePartsBuffers(96, 48));
  test::FillPattern(FreePartsPicture, 60);
  test::FillMaskPattern(FreePartsMask, 61);
  // Here both source offsets count, unlike for the object part. Starting at column 16 and row 4 of
  // a 96 x 48 picture leaves 80 columns and 44 rows to draw; the rest of the rectangle lies past
  // the picture and stays as it was.
  FreePartsLayer = {500, 80, 16, 4, 96, 48, 222, 3, 1, 0};
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture picture{&FreePartsPicture, 96, 48, false};
  const ModelPicture mask{&FreePartsMask, 96, 48, false};
  model.Rect(500, 80, 96, 48, picture, &mask, 16, 4, 222);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// ---- the choice timer's gauge ----

struct GaugeCase {
  const char* what;
  int32_t phase;
  uint32_t elapsed;
  int32_t msPerPixel;
  int32_t digit;
  int x;
  int srcX;  // < 0: not drawn
};

class ChoiceGauge : public SceneLayers, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(ChoiceGauge, PlacesTheMarker) {
  const GaugeCase& c = GetParam();
  // The timer starts at the current fake clock, so the advance that follows is exactly the elapsed
  // time the gauge sees.
  ChoiceTimer = {platform.clock, 0, c.msPerPixel, c.phase, c.digit};
  platform.AdvanceMs(c.elapsed);
  ModelFrame model(FrameBuffer);
  if (c.srcX >= 0) {
    const ModelPicture parts = ScreenPicture(PartsSheet);
    const ModelPicture mask = ScreenPicture(PartsSheetMask);
    model.Rect(c.x, 358, 24, 24, parts, &mask, c.srcX, 350, 255);
  }
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// While running, x is 128 plus elapsed time divided by msPerPixel: 1234 / 10 gives 123, so 251. At
// 9000 ms the sum would be 1028 and is held at 616. A msPerPixel of 0 goes straight to 616, with
// no division to make. Once time has run out the marker stands at 776, and the digit picks its
// 24-pixel cell: 96 + 24 * 7 = 264.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceGauge,
    ::testing::Values(GaugeCase{"start", 1, 0, 10, 0, 128, 96},
                      GaugeCase{"running", 1, 1234, 10, 0, 128 + 123, 96 + 24 * 0},
                      GaugeCase{"runningFrame3", 1, 2350, 10, 0, 128 + 235, 96 + 24 * 3},
                      GaugeCase{"stopsAt616", 1, 9000, 10, 0, 616, 96 + 24 * 2},
                      GaugeCase{"limitUnderAPixel", 1, 50, 0, 0, 616, 96},
                      GaugeCase{"ranOut", 2, 0, 10, 7, 800 - 24, 96 + 24 * 7},
                      GaugeCase{"off", 0, 0, 10, 0, 0, -1}),
    [](const ::testing::TestParamInfo<GaugeCase>& info) { return info.param.what; });

// ---- the JPEG-movie background ----
// No movie is open, so every frame reads as the wrap to frame 0.

TEST_F(SceneLayers, AMovieWaitEndsAtItsWaitLength) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 0, LayerStateMovieWait, 7};
  TempMovieState = {};
  TempMovieState.active = 1;
  TempMovieState.waitLength = 2;
  // The script is stopped by hand, so a later value of 1 proves that the end of the movie started
  // it again.
  ScriptRunning = 0;
  // A blend at 255 is not an exact copy: over a 0, a source byte of 255 becomes 255 * 255 / 256 =
  // 254. The model therefore needs the old background as its start, and both buffers must be read
  // before Render.
  ModelFrame copied(BackgroundPicture);
  copied.Whole(ScreenPicture(FrameBuffer), nullptr, 255);
  Render();
  // The frame (as decoded: here the previous one) became the background.
  EXPECT_TRUE(SameFrame(BackgroundPicture, copied.pixels));
  // The frame number in speed falls from 7 to 0, which is the wrap.
  EXPECT_EQ(LayerTable[LayerBackground].speed, 0);
  EXPECT_EQ(TempMovieState.waitCounter, 1);
  EXPECT_EQ(ScriptRunning, 0);
  // The second frame brings the counter to the wait length of 2. That ends the movie, lets the
  // script go on and turns the layer into an ordinary shown background.
  Render();
  EXPECT_EQ(TempMovieState.waitCounter, 2);
  EXPECT_EQ(TempMovieState.active, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
}

// This state has no count to reach: the first wrap ends the movie, so a single Render is enough.
TEST_F(SceneLayers, AMoviePlayedToItsEndEndsAtTheWrap) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 0, LayerStateMovieToEnd, 3};
  TempMovieState = {};
  TempMovieState.active = 1;
  ScriptRunning = 0;
  Render();
  EXPECT_EQ(TempMovieState.active, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
}

TEST_F(SceneLayers, AMovieLoopCountsTheTempMoviesLoops) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 0, LayerStateMovieLoop, 3};
  TempMovieState = {};
  TempMovieState.active = 1;
  TempMovieState.loopLimit = 2;
  // A value other than 0 makes the reset at the loop limit visible.
  CommandCounter = 40;
  ScriptRunning = 0;
  Render();
  EXPECT_EQ(TempMovieState.loopCounter, 1);
  EXPECT_EQ(ScriptRunning, 0);
  Render();
  EXPECT_EQ(TempMovieState.loopCounter, 2);
  EXPECT_EQ(CommandCounter, 0);
  EXPECT_EQ(ScriptRunning, 1);
  // Reaching the limit releases the script but not the movie: the layer keeps its looping state
  // and plays on behind the script.
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateMovieLoop);
}

TEST_F(SceneLayers, ARandomMoviePicksAnotherCandidateAfterItsPlays) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 1, LayerStateRandomMovie, 0};
  MovieLoopState = {};
  MovieLoopState.count = 2;
  MovieLoopState.limit = 3;
  for (int play = 1; play <= 3; ++play) {
    Render();
    // The counter runs 1, 2, 0: the third play reaches the limit, resets it and triggers the pick.
    EXPECT_EQ(MovieLoopState.counter, play % 3);
  }
  // Two candidates: the pick avoids the current one (imageId 1).
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 0);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateRandomMovie);
}

TEST_F(SceneLayers, ARandomMovieWithoutCandidatesEndsOnItsFrame) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 0, LayerStateRandomMovie, 0};
  MovieLoopState = {};
  MovieLoopState.count = 0;
  // With a limit of 1 the first play already asks for a new candidate. There is none, so the layer
  // falls back to a plain shown picture instead of picking.
  MovieLoopState.limit = 1;
  Render();
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
}

TEST_F(SceneLayers, ARandomMoviePicksAmongTheTenCandidateSlotsOnly) {
  // Each case describes the random number it needs and the slot that must follow from it. With a
  // count of 11 the number is chosen so that mod 11 gives 10, one past the table, while mod 10
  // gives the expected 7; the count must therefore be limited before the remainder is taken.
  const struct {
    int32_t count;
    std::function<bool(int)> draw;
    int32_t pick;
  } cases[] = {
      {10, [](int r) { return r % 10 == 3; }, 3},
      {10, [](int r) { return r % 10 == 0; }, 1},  // not the one playing
      // A damaged save's count beyond the table picks among its ten slots.
      {11, [](int r) { return r % 11 == 10 && r % 10 == 7; }, 7},
      {1000, [](int r) { return r % 1000 > 100 && r % 10 == 4; }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // The current imageId is 0 in each round, which is why a draw of 0 must move on to slot 1.
    LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 0, LayerStateRandomMovie, 0};
    MovieLoopState = {};
    MovieLoopState.count = c.count;
    MovieLoopState.limit = 1;
    uint32_t seed = 0;
    // This looks for a seed whose first number meets the case's condition, so the test does not
    // depend on known output of the generator.
    for (;; ++seed) {
      SeedRandom(seed);
      if (c.draw(Random15())) break;
    }
    // The search has used up that first number. Seeding again hands the same number to the pick
    // inside Render, which holds only while the pick is the first draw made there.
    SeedRandom(seed);
    Render();
    EXPECT_EQ(LayerTable[LayerBackground].imageId, c.pick);
    EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateRandomMovie);
  }
}

// ---- baking the scene ----

TEST_F(SceneLayers, CaptureMakesTheComposedFrameTheBackground) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 128, 5, 1, 0};
  LayerTable[LayerCharacterA] = {100, 100, 0, 0, 200, 200, 255, 1, 1, 0};
  {
    RenderLockGuard lock(RenderLock);
    EXPECT_TRUE(CaptureSceneAsBackground());
  }
  // The comparison is byte for byte, so the capture must copy the frame exactly; a blend at 255
  // would fall short by a step in places.
  EXPECT_TRUE(std::equal(FrameBuffer.begin(),
                         FrameBuffer.begin() + static_cast<std::ptrdiff_t>(ScreenPictureBytes()),
                         BackgroundPicture.begin()));
}

TEST_F(SceneLayers, BakingChoicesBlendsTheFirstObjectsIntoTheBackground) {
  MenuObject[0] = {100, 50, 64, 32, 0, 48, 0, 0, 1, 0, 0, 0};
  MenuObject[1] = {100, 150, 64, 32, 64, 96, 0, 0, 1, 0, 0, 0};
  MenuObject[2] = {400, 400, 64, 32, 0, 0, 0, 0, 1, 0, 0, 0};  // beyond the count
  // The result passes through the TransitionPicture with two copies at 255.
  ModelFrame through(TransitionPicture);
  // The bake runs in three steps: background into TransitionPicture, objects on top, result back
  // into the background. Both copies are blends at 255 with their rounding, so the model has to
  // follow the same route to match.
  through.Whole(ScreenPicture(BackgroundPicture), nullptr, 255);
  const ModelPicture parts = ScreenPicture(PartsSheet);
  const ModelPicture mask = ScreenPicture(PartsSheetMask);
  through.Rect(100, 50, 64, 32, parts, &mask, 0, 48, 255);
  through.Rect(100, 150, 64, 32, parts, &mask, 64, 96, 255);
  ModelFrame background(BackgroundPicture);
  const std::vector<uint8_t> transition = through.pixels;
  background.Whole(ScreenPicture(transition), nullptr, 255);
  // Only objects 0 and 1 are counted. The third is filled in as well, so going one too far would
  // show up at 400, 400.
  EXPECT_TRUE(BakeChoicesIntoBackground(2));
  // TransitionPicture is left holding the baked scene, so whatever it held before is lost to the
  // caller.
  EXPECT_TRUE(SameFrame(TransitionPicture, through.pixels));
  EXPECT_TRUE(SameFrame(BackgroundPicture, background.pixels));
}

// A count beyond the table and a negative one must both return true; the pictures are not compared
// here.
TEST_F(SceneLayers, BakingMoreObjectsThanTheTableHoldsStopsAtItsEnd) {
  EXPECT_TRUE(BakeChoicesIntoBackground(1000));
  EXPECT_TRUE(BakeChoicesIntoBackground(-5));
}

}  // namespace
}  // namespace tsumugi

namespace tsumugi {
namespace {

TEST_F(SceneLayers, TheSlideDrawsInPlaceOfTheBackground) {
  // A slide whose direction has run out draws nothing, and the background
  // is not blended under it either.
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 5, LayerStateSlide, 0};
  LayerTable[LayerSecondBackground].alpha = 0;
  // The background's alpha is 255, so if it were blended by mistake nearly the whole frame would
  // change and the comparison would fail.
  const std::vector<uint8_t> before = FrameBuffer;
  Render();
  EXPECT_EQ(FrameBuffer, before);
}

}  // namespace
}  // namespace tsumugi
