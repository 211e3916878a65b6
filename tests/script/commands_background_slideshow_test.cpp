// The slide-show commands of LayerOverlay, StopScreen and EraseScreen.
#include <gtest/gtest.h>

#include "background_fixture.h"
#include "script/commands_background.h"
#include "script/script_command.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

using test::BackgroundCommandTest;

// Starts the slide shows of LayerOverlay and checks what a start leaves in the layer record, in
// LayerPictureA and RulePicture, and in SlideShowRunning. The constructor makes picture 4 the
// shown background, number and pixels together, because the tests expect LayerPictureA to begin as
// a copy of it and a plain show to notice when its first picture is that one. The last test sets
// StopScreen, which ends the running flag, against EraseScreen, which clears layer states.
class BackgroundSlideShow : public BackgroundCommandTest {
 protected:
  BackgroundSlideShow() {
    WriteArchives();
    std::memset(OmakeTable, 0, sizeof OmakeTable);
    LayerTable[LayerBackground].imageId = 4;
    const kit::Picture shown = Numbered(4);
    std::copy(shown.bgr.begin(), shown.bgr.end(), BackgroundPicture.begin());
  }
};

TEST_F(BackgroundSlideShow, PlainShowsInOrderAndAtRandom) {
  const struct {
    const char* name;
    StepResult (*handler)(const ScriptCommandArgs&);
    int32_t state;
    // speed is the expected field: argument 0 gives -1, a hard cut, and 9 gives the fastest
    // standard speed. current is 1 when the show begins with the picture already shown, here 4,
    // and 0 otherwise.
    int32_t first, speedArgument, speed, current;
  } cases[] = {
      {"InOrder", CommandScreenBackGround, SlideShowCrossFade, 2, 1, 1593, 0},
      {"InOrderHardCut", CommandScreenBackGround, SlideShowCrossFade, 2, 0, -1, 0},
      {"Random", CommandScreenBackGroundRnd, SlideShowRandom, 2, 3, 4500, 0},
      {"ShownFirst", CommandScreenBackGround, SlideShowCrossFade, 4, 9, 6200, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerTable[LayerOverlay] = {};
    LayerPictureA.assign(LayerPictureA.size(), kSentinel);
    SlideShowRunning = 0;
    platform.AdvanceMs(5);
    // The time argument is stored with 2000 added, so 500 gives a width of 2500, and height takes
    // the start time. The 99 turns up in none of the checked fields.
    EXPECT_EQ(c.handler(Args({c.first, 3, 99, 500, c.speedArgument})), StepStop);
    const LayerRecord& show = LayerTable[LayerOverlay];
    EXPECT_EQ(show.state, c.state);
    EXPECT_EQ(show.imageId, c.first);
    EXPECT_EQ(show.x, 3);
    EXPECT_EQ(show.y, 0);
    EXPECT_EQ(show.srcX, c.current);
    EXPECT_EQ(show.srcY, 0);
    EXPECT_EQ(show.width, 2500);
    EXPECT_EQ(show.height, static_cast<int32_t>(platform.NowMs()));
    EXPECT_EQ(show.speed, c.speed);
    EXPECT_TRUE(Holds(LayerPictureA, Numbered(4)));
    EXPECT_EQ(SlideShowRunning, 1);
    // A plain show does not hold up the script: no wait is set, although the handler returns
    // StepStop.
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
  }
}

TEST_F(BackgroundSlideShow, MaskedShowNeitherStartsTheClockNorTheShow) {
  LayerTable[LayerOverlay].height = 123;
  // The rule number 2 goes to y, and the time 100 becomes width 2100. Height keeps its 123 and
  // SlideShowRunning its 0, where a plain show would set both.
  EXPECT_EQ(CommandScreenMaskBackGround(Args({1, 4, 2, 100, 1, 9})), StepStop);
  const LayerRecord& show = LayerTable[LayerOverlay];
  EXPECT_EQ(show.state, SlideShowWipe | SlideShowMasked);
  EXPECT_EQ(show.alpha, 255);
  EXPECT_EQ(show.imageId, 1);
  EXPECT_EQ(show.x, 4);
  EXPECT_EQ(show.y, 2);
  EXPECT_EQ(show.width, 2100);
  EXPECT_EQ(show.height, 123);
  EXPECT_EQ(show.speed, 9);
  EXPECT_TRUE(Holds(RulePicture, Rule(2)));
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(4)));
  EXPECT_TRUE(Cleared(LayerPictureAMask));
  EXPECT_EQ(SlideShowRunning, 0);
}

TEST_F(BackgroundSlideShow, MaskedShowWithoutRuleOrMaskedCopyKeepsThePictures) {
  // With the rule and the mask argument both 0, the show is still set up, but no buffer is filled
  // and SlideShowMasked is missing from the state.
  EXPECT_EQ(CommandScreenMaskBackGround(Args({1, 4, 0, 100, 0, 9})), StepStop);
  EXPECT_EQ(LayerTable[LayerOverlay].state, SlideShowWipe);
  EXPECT_TRUE(Untouched(RulePicture));
  EXPECT_TRUE(Untouched(LayerPictureA));
  EXPECT_TRUE(Untouched(LayerPictureAMask));
}

TEST_F(BackgroundSlideShow, GatedShowsNeedUnlockedPictures) {
  const struct {
    const char* name;
    StepResult (*handler)(const ScriptCommandArgs&);
    int32_t state;
    // The range starts at entry 10 and is count long, so with count 4 it ends at 13 and entry 14
    // is just outside.
    std::vector<int> unlocked;  // entries of row 1
    int32_t count;
    // The Ex show starts with one unlocked picture in the range, while one is not enough for the
    // random show and two are.
    bool starts;
  } cases[] = {
      {"ExNone", CommandScreenMaskBackGroundEx, SlideShowGated, {}, 4, false},
      {"ExOutsideTheRange", CommandScreenMaskBackGroundEx, SlideShowGated, {14}, 4, false},
      {"ExOne", CommandScreenMaskBackGroundEx, SlideShowGated, {12}, 4, true},
      {"ExNoCount", CommandScreenMaskBackGroundEx, SlideShowGated, {10}, 0, false},
      {"RndOne", CommandScreenMaskBackGroundRnd, SlideShowGatedRandom, {11}, 4, false},
      {"RndTwo", CommandScreenMaskBackGroundRnd, SlideShowGatedRandom, {10, 13}, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(OmakeTable, 0, sizeof OmakeTable);
    for (int entry : c.unlocked) OmakeTable[1][entry] = 1;
    LayerTable[LayerOverlay] = {};
    LayerTable[LayerOverlay].height = 55;
    SlideShowRunning = 0;
    RulePicture.assign(RulePicture.size(), kSentinel);
    const StepResult result = c.handler(Args({3, c.count, 1, 10, 3, 1500, 1, 12}));
    const LayerRecord& show = LayerTable[LayerOverlay];
    // These numbers are recorded even when the show does not start; state, height, rule picture
    // and running flag then stay as they were.
    EXPECT_EQ(show.alpha, 255);
    EXPECT_EQ(show.imageId, 3);
    EXPECT_EQ(show.x, c.count);
    EXPECT_EQ(show.y, 1);
    EXPECT_EQ(show.srcY, 10);
    if (!c.starts) {
      EXPECT_EQ(result, StepContinue);
      EXPECT_EQ(show.state, 0);
      EXPECT_EQ(show.height, 55);
      EXPECT_EQ(SlideShowRunning, 0);
      EXPECT_TRUE(Untouched(RulePicture));
      continue;
    }
    EXPECT_EQ(result, StepStop);
    EXPECT_EQ(show.state, c.state | SlideShowMasked);
    // Here the time is stored as given, without the 2000 of the other shows, and height is set to
    // 0 instead of the clock.
    EXPECT_EQ(show.width, 1500);
    EXPECT_EQ(show.height, 0);
    EXPECT_EQ(show.speed, 12);
    EXPECT_TRUE(Holds(RulePicture, Rule(3)));
    EXPECT_TRUE(Cleared(LayerPictureAMask));
    EXPECT_EQ(SlideShowRunning, 1);
  }
}

TEST_F(BackgroundSlideShow, GatedShowsCheckTheRowAndEntriesAgainstTheTable) {
  OmakeTable[2][1023] = 1;
  // Row 3 is beyond the table; entries from 1023 on run off its end.
  EXPECT_EQ(CommandScreenMaskBackGroundEx(Args({3, 4, 3, 1023, 0, 10, 0, 1})), StepContinue);
  EXPECT_EQ(LayerTable[LayerOverlay].state, 0);
  // Entry 1023 is the last of its row, so the huge count reaches no further; being set, that entry
  // is enough to start the show.
  EXPECT_EQ(CommandScreenMaskBackGroundEx(Args({3, 2000000000, 2, 1023, 0, 10, 0, 1})), StepStop);
  EXPECT_EQ(LayerTable[LayerOverlay].state, SlideShowGated);
  // The range is -3 to 0: entries below 0 do not count as unlocked, and entry 0 of the row is not
  // set.
  EXPECT_EQ(CommandScreenMaskBackGroundEx(Args({3, 4, 2, -3, 0, 10, 0, 1})), StepContinue);
}

TEST_F(BackgroundSlideShow, StopScreenKeepsTheRecordAndEraseScreenKeepsTheClock) {
  CommandScreenBackGround(Args({2, 3, 0, 500, 1}));
  LayerTable[LayerObjectAnime].state = 1;
  const LayerRecord before = LayerTable[LayerOverlay];
  EXPECT_EQ(CommandStopScreen(Args({})), StepStop);
  EXPECT_EQ(SlideShowRunning, 0);
  EXPECT_EQ(std::memcmp(&before, &LayerTable[LayerOverlay], sizeof before), 0);
  // Set again because StopScreen cleared it; otherwise a clear by EraseScreen would go unnoticed.
  SlideShowRunning = 1;
  EXPECT_EQ(CommandEraseScreen(Args({})), StepStop);
  EXPECT_EQ(LayerTable[LayerOverlay].state, 0);
  EXPECT_EQ(LayerTable[LayerObjectAnime].state, 0);
  EXPECT_EQ(LayerTable[LayerOverlay].imageId, 2);
  EXPECT_EQ(SlideShowRunning, 1);
}

}  // namespace
}  // namespace tsumugi
