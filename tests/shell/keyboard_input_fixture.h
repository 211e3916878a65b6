// A started engine standing on a click wait, with the keys held by hand and
// PollKeyboard called directly: one call is one frame.
#pragma once

#include <cstring>
#include <initializer_list>

#include "shell/keyboard_input.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

class KeyboardInputTest : public EngineHarness {
 protected:
  KeyboardInputTest() {
    game.title = kit::UniqueTitle("keyboard-input");
    game.systemScripts = {"%MoveAll(1,0);"};
  }
  void SetUp() override {
    ASSERT_TRUE(Start().running);
    PresenterState = kUnscaledPresenterState;
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
    // The window shown without its buttons: a click anywhere counts.
    LayerTable[LayerMessageWindow].state = LayerStateShown;
    LayerTable[LayerWindowButtons].state = 0;
    GameMode = ModeText;
    ClickWaitCount = 100;
    ScriptRunning = 0;
    SkipMode = 0;
    AutoMode = 0;
    MousePosition = {0, 0};
    platform.cursorX = 0;
    platform.cursorY = 0;
    platform.AdvanceMs(100);  // past the click guard of the start-up
    PollKeyboard();           // a frame without keys: latch set, counter 0
  }
  void Hold(std::initializer_list<int> keys) {
    for (int key : keys) platform.SetKey(key, true);
  }
  void Release(std::initializer_list<int> keys) {
    for (int key : keys) platform.SetKey(key, false);
  }
};

}  // namespace tsumugi::test
