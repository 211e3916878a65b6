// SetMode: the mode, the click icon off, and what each mode starts with.
#include <gtest/gtest.h>

#include "screen/layer_table.h"
#include "script/commands_mode.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

// Calls CommandSetMode directly on the global state, with no engine started, and reads back the
// mode, the run and skip flags and the layer records. One test goes through a table whose rows
// pair a mode number with what must be found after the call. The other takes mode 12, which also
// fills in the panel layer.
struct ModeCase {
  int32_t mode;
  StepResult result;
  uint8_t running;
  uint8_t skip;
  int32_t partsState;
};

TEST(SetModeTest, SetsTheModeAndWhatItStartsWith) {
  const ModeCase cases[] = {{0, StepContinue, 1, 1, 0},  {1, StepStop, 1, 0, 0},
                            {22, StepStop, 1, 0, 0},     {2, StepContinue, 0, 1, 0},
                            {53, StepContinue, 0, 1, 0}, {4, StepContinue, 0, 1, 1},
                            {20, StepContinue, 1, 1, 1}, {30, StepContinue, 0, 0, 0},
                            {25, StepContinue, 1, 1, 0}};
  for (const ModeCase& c : cases) {
    ClearLayerTable();
    GameMode = 7;
    // Both flags start at 1, so a 0 found afterwards comes from the call: mode 30 clears both,
    // mode 22 clears SkipMode alone and mode 2 clears ScriptRunning alone.
    ScriptRunning = 1;
    SkipMode = 1;
    LayerTable[LayerClickIcon].state = LayerStateShown;
    ScriptCommandArgs args{};
    args.i[0] = c.mode;
    EXPECT_EQ(CommandSetMode(args), c.result) << c.mode;
    EXPECT_EQ(GameMode, c.mode);
    EXPECT_EQ(LayerTable[LayerClickIcon].state, 0) << c.mode;
    EXPECT_EQ(ScriptRunning, c.running) << c.mode;
    EXPECT_EQ(SkipMode, c.skip) << c.mode;
    EXPECT_EQ(LayerTable[LayerParts].state, c.partsState) << c.mode;
  }
}

TEST(SetModeTest, ThePanelModeShowsItsButtonAndRemembersTheMode) {
  ClearLayerTable();
  GameMode = 0;
  ScriptCommandArgs args{};
  args.i[0] = 12;
  EXPECT_EQ(CommandSetMode(args), StepContinue);
  const LayerRecord& panel = LayerTable[LayerModePanel];
  EXPECT_EQ(panel.state, LayerStateShown);
  EXPECT_EQ(panel.imageId, 0);
  EXPECT_EQ(panel.srcY, 200);
  EXPECT_EQ(panel.width, 120);
}

}  // namespace
}  // namespace tsumugi
