// The message-window commands on the running engine: a game whose system
// script runs the commands under test and then waits for a click.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "kit/kit.h"
#include "script/script_command.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

class WindowEngineTest : public EngineHarness {
 protected:
  void StartWith(const std::string& script, bool wide = true) {
    game.title = kit::UniqueTitle("window-commands");
    game.wide = wide;
    game.systemScripts = {script + "%MoveAll(1);"};
    ASSERT_TRUE(Start().running);
  }
  bool RunUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Turns(1)) return done();
    }
    return done();
  }
  // Until the script waits for the click after its commands.
  void RunToTheClickWait() {
    ASSERT_TRUE(RunUntil([] { return ClickWaitCount != 0; }));
  }
  static ScriptCommandArgs Args(std::initializer_list<int32_t> ints) {
    ScriptCommandArgs args;
    std::memset(&args, 0, sizeof args);
    int k = 0;
    for (const int32_t v : ints) args.i[k++] = v;
    return args;
  }
};

}  // namespace tsumugi::test
