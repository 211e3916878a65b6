// If blocks of the menu scripts: which commands run for a condition and its
// nesting, told by the menu slots they fill.
#include <gtest/gtest.h>

#include "system/menu_script_fixture.h"

namespace tsumugi::test {
namespace {

// Each Mark(k) in a script fills menu slot k, so the filled slots tell which commands ran.
struct BlockCase {
  const char* name;
  std::string script;
  // Slot order says nothing about the order in which the commands ran.
  std::vector<int> ran;  // the marked slots filled, in slot order
};

// Flags 1 set, 2 clear, 3 holding 2; counter 5 at 20, counter 6 at 7; long
// counter 2 at -4; extras entry [1][9] unlocked.
void SetVariables() {
  GameFlags[1] = 1;
  // Neither 0 nor 1, so that a test for set and a test for clear must both fail on it.
  GameFlags[3] = 2;
  GameCounters[5] = 20;
  GameCounters[6] = 7;
  LongCounters[2] = -4;
  OmakeTable[1][9] = 1;
}

// Each case gets a fresh fixture, so slots filled by one script do not count for the next.
class MenuScriptBlockTest : public MenuScriptTest,
                            public ::testing::WithParamInterface<BlockCase> {};

// The variables must be set before RunText, as the conditions read them while the script runs. No
// message box may appear, even for the odd scripts: misplaced endifs and bad indexes are passed
// over silently.
TEST_P(MenuScriptBlockTest, TheseCommandsRun) {
  SetVariables();
  EXPECT_TRUE(RunText(GetParam().script));
  EXPECT_EQ(FilledSlots(), GetParam().ran);
  EXPECT_TRUE(platform.boxes.empty());
}

// The parameter table below is built outside any fixture, so the marks come through the static
// function under a short name.
std::string M(int k) { return MenuScriptTest::Mark(k); }

// A passed-over part has to count the blocks nested in it. In the script with marks 1 to 4 where
// flag 2 is clear, the inner endif closes only the inner block, so mark 3 is still passed over and
// only mark 4 runs. IfLCounter opens a level only at the top; inside a block its endif closes the
// enclosing one. In comparison 3, counter 6 at 7 against 7 is true, but counter 5 at 20 against 10
// is false.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MenuScriptBlockTest,
    ::testing::Values(
        BlockCase{"TrueBlock", "%IfFlag(1,0);" + M(1) + "%endif;" + M(2) + "$", {1, 2}},
        BlockCase{"FalseBlock", "%IfFlag(2,0);" + M(1) + "%endif;" + M(2) + "$", {2}},
        BlockCase{"FalseBlockRunsItsElsePart",
                  "%IfFlag(1,1);" + M(1) + "%else;" + M(2) + "%endif;" + M(3) + "$", {2, 3}},
        BlockCase{"TrueBlockPassesOverItsElsePart",
                  "%IfFlag(1,0);" + M(1) + "%else;" + M(2) + "%endif;" + M(3) + "$", {1, 3}},
        BlockCase{"AFalseBlockHoldingANestedBlockResumesBehindTheOuterEndif",
                  "%IfFlag(2,0);" + M(1) + "%IfFlag(1,0);" + M(2) + "%endif;" + M(3) +
                      "%endif;" + M(4) + "$",
                  {4}},
        BlockCase{"AFalseBlockPassesOverANestedElse",
                  "%IfFlag(2,0);%IfFlag(1,0);" + M(1) + "%else;" + M(2) + "%endif;%else;" +
                      M(3) + "%endif;" + M(4) + "$",
                  {3, 4}},
        BlockCase{"ATrueBlockPassesOverAnElsePartHoldingNestedBlocks",
                  "%IfFlag(1,0);" + M(1) + "%else;%IfFlag(1,0);" + M(2) + "%else;" + M(3) +
                      "%endif;" + M(4) + "%endif;" + M(5) + "$",
                  {1, 5}},
        BlockCase{"NestedTrueBlocks",
                  "%IfFlag(1,0);%IfCounter(6,7,1);" + M(1) + "%else;" + M(2) + "%endif;" +
                      M(3) + "%endif;" + M(4) + "$",
                  {1, 3, 4}},
        BlockCase{"ANestedFalseBlockInATrueOne",
                  "%IfFlag(1,0);%IfOmake(1,8,0);" + M(1) + "%else;" + M(2) + "%endif;" + M(3) +
                      "%endif;" + M(4) + "$",
                  {2, 3, 4}},
        // Its endif ends the outer part; the outer endif then stands at the top
        // level, where a name runs to '(' and so takes in the next command.
        BlockCase{"IfLCounterInsideABlockIsPassedOverAndItsEndifEndsThePart",
                  "%IfFlag(1,0);%IfLCounter(2,0,0);" + M(1) + "%endif;" + M(2) + "%endif;" +
                      M(3) + M(4) + "$",
                  {1, 2, 4}},
        BlockCase{"IfLCounterInsideAFalseBlockOpensNoLevel",
                  "%IfFlag(2,0);%IfLCounter(2,0,0);" + M(1) + "%endif;" + M(2) + "%endif;" +
                      M(3) + M(4) + "$",
                  {2, 4}},
        BlockCase{"IfLCounterAtTheTopLevel",
                  "%IfLCounter(2,0,0);" + M(1) + "%else;" + M(2) + "%endif;" + M(3) + "$",
                  {1, 3}},
        BlockCase{"ADollarInsideABlockEndsTheScript",
                  "%IfFlag(1,0);" + M(1) + "$" + M(2) + "%endif;" + M(3) + "$", {1}},
        BlockCase{"ADollarInsideAPassedOverPartEndsTheScript",
                  "%IfFlag(2,0);" + M(1) + "$%endif;" + M(2) + "$", {}},
        BlockCase{"TheTopLevelKeywordsOutsideTheSubsetArePassedOverInABlock",
                  "%IfFlag(1,0);%SetPageButton(0,0,0,0,0,0,0,1);" + M(2) + "%endif;"
                  "%SetPageButton(0,0,0,0,0,0,0,3);$",
                  {2, 3}},
        BlockCase{"AFlagOfTwoIsNeitherSetNorClear",
                  "%IfFlag(3,0);" + M(1) + "%endif;%IfFlag(3,1);" + M(2) + "%endif;%IfFlag(3,2);" +
                      M(3) + "%endif;" + M(4) + "$",
                  {4}},
        BlockCase{"ComparisonThreeIsFalseForACounterOfTwenty",
                  "%IfCounter(5,10,3);" + M(1) + "%endif;%IfCounter(6,7,3);" + M(2) +
                      "%endif;%IfCounter(5,20,1);" + M(3) + "%endif;%IfCounter(6,8,0);" + M(4) +
                      "%endif;%IfCounter(6,6,2);" + M(5) + "%endif;%IfCounter(6,0,4);" + M(6) +
                      "%endif;$",
                  {2, 3, 4, 5}},
        BlockCase{"IndexesOutsideTheirTablesAreFalse",
                  "%IfFlag(100,1);" + M(1) + "%endif;%IfCounter(100,1,0);" + M(2) +
                      "%endif;%IfLCounter(10,1,0);" + M(3) + "%endif;%IfOmake(3,0,1);" + M(4) +
                      "%endif;%IfOmake(0,1024,1);" + M(5) + "%endif;" + M(6) + "$",
                  {6}},
        BlockCase{"ElseAndEndifWithParentheses",
                  "%IfFlag(2,0);" + M(1) + "%else();" + M(2) + "%endif();" + M(3) + "$",
                  {2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader has to keep its nesting depth as data, not as one call per level, or this script
// would exhaust the stack.
TEST_F(MenuScriptTest, DeeplyNestedBlocksAreReadWithoutEnd) {
  // Far more levels than any call stack would hold.
  std::string script;
  constexpr int kLevels = 200000;
  // Each level adds 13 characters for its opening and 7 for its endif. The 20 fit within the 26
  // reserved, so the string does not have to grow while it is built.
  script.reserve(kLevels * 26 + 64);
  for (int i = 0; i < kLevels; ++i) script += "%IfFlag(1,0);";
  script += Mark(7);
  for (int i = 0; i < kLevels; ++i) script += "%endif;";
  script += Mark(8) + "$";
  GameFlags[1] = 1;
  EXPECT_TRUE(RunText(script));
  // Slot 7 shows that the innermost level was reached. Slot 8 shows that the endifs were matched:
  // one left over at the top level would take in the mark behind it.
  EXPECT_EQ(FilledSlots(), (std::vector<int>{7, 8}));
}

}  // namespace
}  // namespace tsumugi::test
