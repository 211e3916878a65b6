// The scene skip: only titles, flags, unlocks, GetFlag branches and
// LoadScript jumps take effect on the way to EndSkip.
#include "script/scene_skip.h"

#include <cstring>

#include "script_archive_fixture.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

using test::ScriptArchiveTest;

const char kBranches[] = "%GetFlag(3,7);#%SetFlag(10);#%SetFlag(11);%EndSkip();%SetFlag(12);";

struct BranchCase {
  const char* name;
  uint8_t flag3;
  uint8_t flag7;
  bool flag10;  // branch 1 ran (it runs on into branch 2)
};
void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.name; }

class SceneSkipBranchTest : public ScriptArchiveTest,
                            public ::testing::WithParamInterface<BranchCase> {};

TEST_P(SceneSkipBranchTest, GetFlagChoosesTheBranch) {
  const BranchCase& c = GetParam();
  LoadStory({kBranches});
  GameFlags[3] = c.flag3;
  GameFlags[7] = c.flag7;
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[10], c.flag10 ? 1 : 0);
  EXPECT_EQ(GameFlags[11], 1);
  EXPECT_EQ(GameFlags[12], 0);
  EXPECT_EQ(Rest(), ";%SetFlag(12);");
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneSkipBranchTest,
                         ::testing::Values(BranchCase{"BothSet", 1, 1, true},
                                           BranchCase{"SevenClear", 1, 0, false},
                                           BranchCase{"ThreeClear", 0, 1, false},
                                           // Only the value 1 counts as set.
                                           BranchCase{"ThreeIsTwo", 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptArchiveTest, SceneSkipAnEmptyFlagListTakesBranchOne) {
  LoadStory({"%GetFlag();#%SetFlag(1);#%SetFlag(2);%EndSkip();",
             "%GetFlag(0,5);#%SetFlag(3);#%EndSkip();"});
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[1], 1);
  ASSERT_TRUE(JumpToScript(1));
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[3], 1);
}

TEST_F(ScriptArchiveTest, SceneSkipAppliesTitleFlagsAndUnlocksOnly) {
  LoadStory({"%SetTitle(\"第一話　はじまり\");%SetFlag(5);%SetOmake(1,7);%EraseFlag(5);"
             "%SetCount(2,9);%SetBackGround(1,2);%EndSkip();"});
  CommandCounter = 0;
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(std::string(ScriptTitle), kit::ToCp932("第一話　はじまり"));
  EXPECT_EQ(GameFlags[5], 1);
  EXPECT_EQ(OmakeTable[1][7], 1);
  EXPECT_EQ(GameCounters[2], 0);
  EXPECT_EQ(CommandCounter, 7);
  EXPECT_EQ(Rest(), ";");
}

TEST_F(ScriptArchiveTest, SceneSkipTitleIsCutToItsField) {
  LoadStory({"%SetTitle(\"" + std::string(100, 'T') + "\");%EndSkip();"});
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(std::string(ScriptTitle), std::string(47, 'T'));
}

TEST_F(ScriptArchiveTest, SceneSkipFollowsLoadScript) {
  LoadStory({"%SetFlag(1);%LoadScript(2);%SetFlag(2);", "%SetFlag(4);",
             "%SetFlag(3);%EndSkip();%SetFlag(5);"});
  CurrentScriptNumber = 0;
  CommandCounter = 0;
  MessageIndex = 6;
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(GameFlags[2], 0);
  EXPECT_EQ(GameFlags[3], 1);
  EXPECT_EQ(GameFlags[4], 0);
  EXPECT_EQ(GameFlags[5], 0);
  EXPECT_EQ(CurrentScriptNumber, 2);
  EXPECT_EQ(MessageIndex, 0);
  // LoadScript leaves 0; SetFlag and EndSkip add one each.
  EXPECT_EQ(CommandCounter, 2);
  EXPECT_EQ(Rest(), ";%SetFlag(5);");
}

TEST_F(ScriptArchiveTest, SceneSkipPassesOverAJumpToAMissingScript) {
  LoadStory({"%LoadScript(9);%SetFlag(1);%EndSkip();"});
  CurrentScriptNumber = 0;
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(CurrentScriptNumber, 0);
  EXPECT_EQ(GameFlags[1], 1);
}

TEST_F(ScriptArchiveTest, SceneSkipWithoutEndSkipStopsAtTheEnd) {
  LoadStory({"%SetFlag(1);#%SetFlag(2);"});
  EXPECT_FALSE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(GameFlags[2], 1);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
  // A branch mark that never comes also ends at the end.
  LoadStory({"%GetFlag(50);#%SetFlag(3);"});
  EXPECT_FALSE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[3], 0);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

TEST_F(ScriptArchiveTest, SceneSkipThatLoopsForeverStops) {
  LoadStory({"%SetFlag(1);%LoadScript(0);"});
  EXPECT_FALSE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[1], 1);
}

TEST_F(ScriptArchiveTest, SceneSkipIgnoresIndexesOutsideTheTables) {
  LoadStory({"%SetFlag(100);%SetFlag(99);%SetOmake(3,0);%SetOmake(2,1024);%SetOmake(2,1023);"
             "%GetFlag(150);#%SetFlag(1);#%EndSkip();"});
  EXPECT_TRUE(SkipSceneToEndSkip());
  EXPECT_EQ(GameFlags[99], 1);
  EXPECT_EQ(OmakeTable[2][1023], 1);
  // A flag outside the table reads as clear: branch 2.
  EXPECT_EQ(GameFlags[1], 0);
}

}  // namespace
}  // namespace tsumugi
