// The menu and choice pointer on the started engine of a generated game
// whose system scripts mark where a jump or a branch lands: the tables are
// filled by hand and the routines called with game points.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/layer_table.h"
#include "shell/menu_pointer_input.h"
#include "shell/menu_pointer_input_internal.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/window_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

class MenuPointerTest : public EngineHarness {
 protected:
  void SetUp() override {
    // Script n starts with the marker %SetCount(0,n); so that a jump's
    // landing shows; script 0 holds a choice whose branches say their
    // number.
    game.systemScripts.clear();
    game.systemScripts.push_back(
        "%SetSelect(\"a\",\"b\",\"c\");#%SetCount(1,1);%MoveAll(1);#%SetCount(1,2);%MoveAll(1);"
        "#%SetCount(1,3);%MoveAll(1);");
    for (int n = 1; n < 12; ++n)
      game.systemScripts.push_back("%SetCount(0," + std::to_string(n) + ");%MoveAll(1);");
    ASSERT_TRUE(Start().running);
    ClearLayerTable();
    std::memset(MenuSlot, 0, sizeof MenuSlot);
    std::memset(MenuObject, 0, sizeof MenuObject);
    std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
    menus::LastHoveredItem = -1;
    ScriptRunning = 0;
    WaitLayer = 0;
    ClickWaitCount = 0;
    SkipMode = 0;
    AutoMode = 0;
    WindowButtonLock = 0;
  }

  // Runs the script from where it stands until it stops on its own.
  void RunScript() {
    ScriptRunning = 1;
    for (int i = 0; i < 10 && ScriptRunning; ++i) Turns(1);
  }

  static MenuSlotRecord Slot(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind,
                             int32_t target = 0, int32_t condition = 0, int32_t extra = 0) {
    return {x, y, w, h, 0, 0, 300, 400, kind, target, condition, extra};
  }

  const LayerRecord& Highlight() const { return LayerTable[LayerClickIcon]; }
};

}  // namespace tsumugi::test
