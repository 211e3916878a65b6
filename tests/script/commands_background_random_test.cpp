// The random background pick and SetBGRandam / EffectBGRandam.
#include <gtest/gtest.h>

#include <set>

#include "background_fixture.h"
#include "common/random.h"
#include "screen/slide_rule.h"
#include "script/commands_background.h"
#include "script/script_command.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

using test::BackgroundCommandTest;

// Checks which picture a seeded draw leads to, and what SetBGRandam and EffectBGRandam do with it.
// Most pick tests work out the index a seed must give, seed again with the same value and compare
// the result of PickRandomBackground. The command tests look at the layer records, the picture
// buffers, WaitLayer and ScriptRunning afterwards. GameFlags and OmakeTable are globals that
// decide the candidates, so the constructor zeroes them before a test sets its own entries.
class BackgroundRandom : public BackgroundCommandTest {
 protected:
  BackgroundRandom() {
    WriteArchives();
    std::memset(GameFlags, 0, sizeof GameFlags);
    std::memset(OmakeTable, 0, sizeof OmakeTable);
  }
};

// Seeds spread over the whole range: neighbouring small seeds give nearly
// the same first draw.
uint32_t Spread(uint32_t n) { return n * 2654435761u; }

// Uses up the first draw, so a caller must seed again before the code under test can see the same
// one.
int DrawAfter(uint32_t seed) {
  SeedRandom(seed);
  return Random15();
}

// Scales a draw of 0 to 32767 to an index and drops the fraction: with count 5, a draw of 16384
// gives 2.5 and so index 2. The draw 32767 gives count itself, one past the last index.
int32_t ExpectedIndex(int r, int32_t count) {
  return static_cast<int32_t>(static_cast<float>(static_cast<double>(r) * count / 32767.0));
}

// The first seed whose first draw is 32767.
uint32_t SeedOfTopDraw() {
  for (uint32_t seed = 0;; ++seed)
    if (DrawAfter(seed) == 32767) return seed;
}

TEST_F(BackgroundRandom, UnfilteredPickAvoidsThePictureShownNow) {
  constexpr int32_t kFirst = 2;
  constexpr int32_t kCount = 5;
  std::set<int32_t> seen;
  for (uint32_t n = 0; n < 400; ++n) {
    const uint32_t seed = Spread(n);
    const int r = DrawAfter(seed);
    const int32_t k = ExpectedIndex(r, kCount);
    const int32_t shown = 3;
    LayerTable[LayerBackground].imageId = shown;
    SeedRandom(seed);
    int32_t pick = -1;
    ASSERT_TRUE(PickRandomBackground(0, kFirst, 0, kCount, pick));
    const int32_t plain = kFirst + k;
    // With picture 3 shown, index 1 moves on to index 2, picture 4. The top draw does not fit this
    // formula: k would be 5 and plain 7.
    ASSERT_EQ(pick, plain == shown ? kFirst + (k + 1) % kCount : plain) << seed;
    EXPECT_EQ(RandomPickList.count, kCount);
    seen.insert(pick);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{2, 4, 5, 6}));
}

// The top draw gives k = count; the pick stays inside pictures 2 .. 6.
TEST_F(BackgroundRandom, TheTopDrawTakesTheLastPictureOfTheRangeUnfiltered) {
  SeedRandom(SeedOfTopDraw());
  int32_t pick = -1;
  ASSERT_TRUE(PickRandomBackground(0, 2, 0, 5, pick));
  EXPECT_EQ(pick, 6);
}

// A count of 0 scales the draw to index 0, so the first picture is still picked; with a filter the
// same count picks nothing.
TEST_F(BackgroundRandom, CountZeroUnfilteredPicksTheFirst) {
  int32_t pick = -1;
  ASSERT_TRUE(PickRandomBackground(0, 6, 0, 0, pick));
  EXPECT_EQ(pick, 6);
}

TEST_F(BackgroundRandom, FilteredPicksOnlyCandidatesFromTheDrawOn) {
  // Flags 10 and 13 set: pictures 1 + 0 and 1 + 3 of first 1, count 6.
  GameFlags[10] = 1;
  GameFlags[13] = 1;
  OmakeTable[1][20] = 1;
  OmakeTable[1][23] = 1;
  // Filter 1 reads GameFlags, filter 3 reads row 1 of OmakeTable, the row being filter minus 2.
  // Offsets 0 and 3 are set in both, so both must give the same picks.
  for (const int32_t filter : {1, 3}) {
    const int32_t entry = filter == 1 ? 10 : 20;
    for (uint32_t n = 0; n < 300; ++n) {
      const uint32_t seed = Spread(n);
      const int32_t k = ExpectedIndex(DrawAfter(seed), 6);
      // From k on (an index of count counts as none), the first candidate.
      int32_t at = k;
      while (at >= 6 || (at != 0 && at != 3)) at = (at + 1) % 6;
      SeedRandom(seed);
      int32_t pick = -1;
      ASSERT_TRUE(PickRandomBackground(filter, 1, entry, 6, pick)) << seed;
      // The search wraps: k = 1 goes on to offset 3, picture 4, while k = 4 passes 5 and comes
      // round to offset 0, picture 1.
      ASSERT_EQ(pick, 1 + at) << filter << " " << seed;
      // A slot holds the picture number itself and 0 means no candidate, which is why picture 0
      // cannot be picked through a filter.
      EXPECT_EQ(RandomPickList.candidates[0], 1);
      EXPECT_EQ(RandomPickList.candidates[3], 4);
      EXPECT_EQ(RandomPickList.candidates[1], 0);
    }
  }
  // The top draw: index 6 is no candidate, the search goes on from 1.
  SeedRandom(SeedOfTopDraw());
  int32_t pick = -1;
  ASSERT_TRUE(PickRandomBackground(1, 1, 10, 6, pick));
  EXPECT_EQ(pick, 4);
}

TEST_F(BackgroundRandom, FilteredWithoutCandidatesPicksNothing) {
  // Set so that the cases fail for their own reason: flag 50 is on where the picture number or the
  // count is at fault, and entry 5 of row 0 lies just past 0-4.
  GameFlags[50] = 1;
  OmakeTable[0][5] = 1;
  const struct {
    int32_t filter, first, entry, count;
  } cases[] = {
      {1, 3, 10, 5},   // no flag set
      {2, 3, 0, 5},    // row 0 unset at 0-4
      {5, 3, 5, 5},    // row 3 is beyond the table
      {1, 3, 98, 5},   // runs off the flags
      {1, 0, 50, 1},   // picture 0 reads as an empty slot
      {1, 3, 50, 33},  // more than the list holds
      {1, 3, 50, 0},  {0, 3, 0, -4},
  };
  for (const auto& c : cases) {
    int32_t pick = -1;
    EXPECT_FALSE(PickRandomBackground(c.filter, c.first, c.entry, c.count, pick))
        << c.filter << " " << c.entry << " " << c.count;
  }
}

TEST_F(BackgroundRandom, SetBGRandamCrossFadesThePick) {
  SeedRandom(5);
  int32_t expected = -1;
  ASSERT_TRUE(PickRandomBackground(0, 1, 0, 4, expected));
  SeedRandom(5);
  EXPECT_EQ(CommandSetBGRandam(Args({0, 1, 0, 4, 2})), StepStop);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, expected);
  EXPECT_TRUE(Holds(TransitionPicture, Numbered(expected)));
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  EXPECT_EQ(second.state, LayerStateCrossFade);
  EXPECT_EQ(second.alpha, 0);
  EXPECT_EQ(second.speed, 2800);
  EXPECT_EQ(TransitionStart, platform.NowMs());
  EXPECT_EQ(WaitLayer, LayerSecondBackground);
  EXPECT_EQ(ScriptRunning, 0);
}

TEST_F(BackgroundRandom, SetBGRandamAtSpeedZeroEndsNextFrame) {
  TransitionStart = 9;
  // Speed 0 still goes through the transition: the wait is set, but with alpha at 255 and start
  // time 0 there is no fade left to run.
  EXPECT_EQ(CommandSetBGRandam(Args({0, 1, 0, 4, 0})), StepContinue);
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  EXPECT_EQ(second.alpha, 255);
  EXPECT_EQ(second.speed, 255);
  EXPECT_EQ(TransitionStart, 0u);
  EXPECT_EQ(WaitLayer, LayerSecondBackground);
}

TEST_F(BackgroundRandom, SetBGRandamWithoutACandidateChangesNothing) {
  LayerTable[LayerBackground].imageId = 3;
  // Flags 10 to 13 are zero, so the pick fails. The handler returns StepStop even so, while
  // ScriptRunning stays 1 and no wait is set.
  EXPECT_EQ(CommandSetBGRandam(Args({1, 1, 10, 4, 0})), StepStop);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 3);
  EXPECT_TRUE(Untouched(TransitionPicture));
  EXPECT_EQ(LayerTable[LayerSecondBackground].state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(BackgroundRandom, EffectBGRandamWipesToThePick) {
  GameFlags[0] = 1;  // only picture 4 + 0
  // The kind comes before the speed here, 1 then 40, whereas EffectBackGround takes the speed
  // first. With a single candidate the draw does not matter, so no seed is needed.
  EXPECT_EQ(CommandEffectBGRandam(Args({1, 4, 0, 3, 2, 1, 40})), StepStop);
  const LayerRecord& wipe = LayerTable[LayerRuleTransition];
  EXPECT_EQ(wipe.state, RuleKindSoft);
  EXPECT_EQ(wipe.alpha, 255);
  EXPECT_EQ(wipe.speed, 40);
  EXPECT_TRUE(Holds(RulePicture, Rule(2)));
  EXPECT_TRUE(Cleared(TransitionMask));
  EXPECT_TRUE(Holds(TransitionPicture, Numbered(4)));
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 4);
  EXPECT_EQ(WaitLayer, LayerRuleTransition);
  EXPECT_EQ(ScriptRunning, 0);
}

TEST_F(BackgroundRandom, EffectBGRandamWithoutACandidateWipesOverTheShownPicture) {
  LayerTable[LayerBackground].imageId = 3;
  const kit::Picture shown = Numbered(3);
  std::copy(shown.bgr.begin(), shown.bgr.end(), BackgroundPicture.begin());
  // No flag is set, so nothing is picked, yet the wipe runs and is waited for, with the shown
  // picture as its target.
  EXPECT_EQ(CommandEffectBGRandam(Args({1, 4, 0, 3, 2, 0, 40})), StepStop);
  EXPECT_EQ(LayerTable[LayerRuleTransition].state, RuleKindHard);
  EXPECT_EQ(WaitLayer, LayerRuleTransition);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 3);
  EXPECT_TRUE(Holds(TransitionPicture, Numbered(3)));
}

TEST_F(BackgroundRandom, EffectBGRandamWithAnUnknownKindShowsThePickAtOnce) {
  EXPECT_EQ(CommandEffectBGRandam(Args({0, 5, 0, 1, 2, 7, 40})), StepContinue);
  EXPECT_EQ(LayerTable[LayerRuleTransition].state, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 5);
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(5)));
}

}  // namespace
}  // namespace tsumugi
