// SetWindow on the running engine: the window and its strip at once or
// faded in, the free text mode's strip without the save buttons, and a
// window already up left as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "script/commands_window.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/window_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

ScriptCommandArgs Args(std::initializer_list<int32_t> ints) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  int k = 0;
  for (const int32_t v : ints) args.i[k++] = v;
  return args;
}

class SetWindowTest : public EngineHarness {
 protected:
  void SetUp() override {
    game.title = kit::UniqueTitle("set-window");
    game.systemScripts = {"%MoveAll(1);"};
    ASSERT_TRUE(Start().running);
    Turns(2);
  }
};

TEST_F(SetWindowTest, TheWindowComesUpWithItsStrip) {
  const struct {
    const char* name;
    int32_t mode;
    int32_t speed, kind;
    int32_t state, fadeSpeed, strip;
    bool savesEnabled;
  } cases[] = {
      {"at once", ModeText, 0, 1, LayerStateShown, 0, 1, true},
      {"faded in", ModeText, 2, 1, LayerStateFadeIn, 2800, 1, true},
      {"any other speed", ModeText, 7, 2, LayerStateFadeIn, 6200, 2, true},
      {"the free text mode's strip", ModeTextFree, 0, 10, LayerStateShown, 0, 11, false},
      {"strip 10 elsewhere", ModeText, 0, 10, LayerStateShown, 0, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayerTable[LayerMessageWindow] = {};
    LayerTable[LayerMessageWindow].speed = 0;
    WaitLayer = 0;
    GameMode = c.mode;
    EXPECT_EQ(CommandSetWindow(Args({c.speed, c.kind, 0})), StepContinue);
    const LayerRecord& window = LayerTable[LayerMessageWindow];
    EXPECT_EQ(window.state, c.state);
    EXPECT_EQ(window.alpha, c.speed == 0 ? 255 : 0);
    if (c.speed != 0) {
      EXPECT_EQ(window.speed, c.fadeSpeed);
      EXPECT_EQ(WaitLayer, LayerMessageWindow);
    }
    EXPECT_EQ(LayerTable[LayerWindowButtons].imageId, c.strip);
    EXPECT_NE(LayerTable[LayerWindowButtons].state, 0);
    EXPECT_NE(WindowLayoutTable[LayoutExit].enabled, 0);
    EXPECT_EQ(WindowLayoutTable[LayoutSave].enabled != 0, c.savesEnabled);
  }
  // Up already: the strip stays as it is.
  EXPECT_EQ(CommandSetWindow(Args({0, 2, 0})), StepContinue);
  EXPECT_EQ(LayerTable[LayerWindowButtons].imageId, 10);
}

}  // namespace
}  // namespace tsumugi::test
