// ViewMode and View on the running engine: the scan of the stretch up to the
// closing ViewMode records its views and counts its unlocked extras, taking
// the branch of each GetOmake as the interpreter would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commands_mode_fixture.h"
#include "script/commands_mode.h"
#include "script/scene_viewer.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

struct ScanCase {
  const char* name;
  const char* stretch;  // the script after %ViewMode(3,1);
  std::vector<int> unlockedEntries;  // OmakeTable row 0
  int32_t unlocked;
  std::vector<int> recorded;
};

class SceneViewerEngineTest : public ModeCommandsEngine,
                              public ::testing::WithParamInterface<ScanCase> {};

TEST_P(SceneViewerEngineTest, TheScanRecordsTheViewsOfTheBranchesTaken) {
  const ScanCase& c = GetParam();
  Story("", std::string("%ViewMode(3,1);") + c.stretch);
  ASSERT_TRUE(StartToMark());
  for (int entry : c.unlockedEntries) OmakeTable[0][entry] = 1;
  SceneViewerState.steps = 4;
  EXPECT_EQ(Step(), StepStop);
  const size_t after = ScriptPointer;
  EXPECT_EQ(SceneViewerState.on, 1);
  EXPECT_EQ(SceneViewerState.argument, 3);
  EXPECT_EQ(SceneViewerState.steps, 0);
  EXPECT_EQ(SceneViewerState.unlocked, c.unlocked);
  const std::span<const uint8_t> text = ScriptArchiveBase();
  for (int n = 0; n < kSceneViews; ++n) {
    const bool expected = std::find(c.recorded.begin(), c.recorded.end(), n) != c.recorded.end();
    EXPECT_EQ(SceneViewerState.recorded[n], expected ? 1 : 0) << n;
    if (!expected) continue;
    const size_t at = SceneViewerState.positions[n];
    ASSERT_LT(at, text.size());
    EXPECT_EQ(text[at], ';');
    const std::string name = "%View(" + std::to_string(n) + ")";
    ASSERT_GE(at, name.size());
    EXPECT_EQ(std::memcmp(&text[at - name.size()], name.data(), name.size()), 0) << n;
  }
  EXPECT_EQ(ScriptPointer, after);  // the scan did not move the script
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, SceneViewerEngineTest,
    ::testing::Values(
        ScanCase{"OneOfTwoUnlocked", "%View(0);%GetOmake(0,3,5);#%View(1);#%View(2);%ViewMode(0,0);%View(4);",
                 {3}, 1, {0, 2}},
        ScanCase{"BothUnlocked", "%View(0);%GetOmake(0,3,5);#%View(1);#%View(2);%ViewMode(0,0);",
                 {3, 5}, 2, {0, 1, 2}},
        ScanCase{"NoEntriesListed", "%GetOmake(0);#%View(1);#%View(2);%ViewMode(0,0);", {}, 0,
                 {1, 2}},
        ScanCase{"OutOfRangeViewsIgnored", "%View(32);%View(99);%View(31);%ViewMode(0,0);", {}, 0,
                 {31}},
        ScanCase{"NoClosingViewMode", "%View(5);%SetFlag(3);%View(6);", {}, 0, {5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

using SceneViewerCommandsTest = ModeCommandsEngine;

TEST_F(SceneViewerCommandsTest, ViewSetsTheCurrentViewWithinTheTableAndViewModeZeroClears) {
  Story("", "%ViewMode(2,1);%View(7);%View(32);%View(1000);%View(31);%ViewMode(2,0);");
  ASSERT_TRUE(StartToMark());
  EXPECT_EQ(Step(), StepStop);
  const int32_t expected[] = {7, 7, 7, 31};
  for (int32_t view : expected) {
    EXPECT_EQ(Step(), StepStop);
    EXPECT_EQ(SceneViewerState.currentView, view);
  }
  EXPECT_EQ(SceneViewerState.on, 1);
  EXPECT_EQ(Step(), StepStop);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&SceneViewerState);
  for (size_t k = 0; k < sizeof SceneViewerState; ++k) EXPECT_EQ(bytes[k], 0) << k;
}

// Stepping through a stretch by the wheel and the clicks of the viewer's
// mode: back to the view before, forward only as far as the unlocked extras.
class SceneViewerSteppingTest : public ModeCommandsEngine {
 protected:
  void WaitForTheView() {
    ASSERT_TRUE(TurnUntil([] { return ClickWaitCount > 0 && ScriptRunning == 0; }));
  }
  void Click() {
    platform.AdvanceMs(100);  // past the click guard
    platform.PushEvent({EventKind::LButtonDown, 400, 300});
    platform.PushEvent({EventKind::LButtonUp, 400, 300});
    Turns(2);
  }
};

TEST_F(SceneViewerSteppingTest, TheWheelStepsBackAndTheUnlockedCountLimitsItsStepsForward) {
  Story("", "%SetMode(23);%ViewMode(0,1);%View(0);%MoveAll(1);%View(1);%MoveAll(1);"
            "%View(2);%MoveAll(1);%View(3);%MoveAll(1);%ViewMode(0,0);");
  ASSERT_TRUE(StartToMark());
  WaitForTheView();
  ASSERT_EQ(GameMode, ModeSceneViewer);
  SceneViewerState.unlocked = 2;
  struct Action {
    const char* what;
    enum { WheelUp, WheelDown, LeftClick } how;
    int32_t view;   // the view shown at the next wait
    int32_t steps;
    int32_t clicks;  // ClickWaitCount afterwards
  };
  const Action actions[] = {
      {"wheel up at the first view does nothing", Action::WheelUp, 0, 0, 1},
      {"a click steps forward", Action::LeftClick, 1, 1, 1},
      {"the wheel goes back to the view before", Action::WheelUp, 0, 0, 1},
      {"wheel down steps forward", Action::WheelDown, 1, 1, 1},
      {"and once more, up to the unlocked count", Action::WheelDown, 2, 2, 1},
      {"a third step is refused and the wait stays", Action::WheelDown, 2, 2, 1},
      {"a click ends the wait all the same", Action::LeftClick, 3, 2, 1},
  };
  for (const Action& a : actions) {
    SCOPED_TRACE(a.what);
    if (a.how == Action::WheelUp) Wheel(120);
    if (a.how == Action::WheelDown) Wheel(-120);
    if (a.how == Action::LeftClick) Click();
    WaitForTheView();
    EXPECT_EQ(SceneViewerState.currentView, a.view);
    EXPECT_EQ(SceneViewerState.steps, a.steps);
    EXPECT_EQ(ClickWaitCount, a.clicks);
  }
}

TEST_F(SceneViewerSteppingTest, StepBackNeedsAPendingWaitAndNoFade) {
  Story("", "%ViewMode(0,1);%View(0);%View(1);%ViewMode(0,0);");
  ASSERT_TRUE(StartToMark());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Step(), StepStop);
  ASSERT_EQ(SceneViewerState.currentView, 1);
  SceneViewerState.steps = 1;
  const size_t at = ScriptPointer;
  ClickWaitCount = 0;
  EXPECT_FALSE(StepBackView()) << "no click wait";
  ClickWaitCount = 1;
  WaitLayer = LayerMessageText;
  EXPECT_FALSE(StepBackView()) << "a reveal is waited on";
  WaitLayer = 0;
  EXPECT_EQ(ScriptPointer, at);
  EXPECT_TRUE(StepBackView());
  EXPECT_EQ(ScriptPointer, SceneViewerState.positions[0]);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_FALSE(StepBackView()) << "no steps left";
}

}  // namespace
}  // namespace tsumugi::test
