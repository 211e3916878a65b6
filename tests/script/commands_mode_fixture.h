// The mode commands on the running engine: a story script marks with a flag
// the point where the command under test comes next; the test then sets the
// state before it and runs that one command through the interpreter.
#pragma once

#include <string>

#include "kit/kit.h"
#include "script/interpreter.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

class ModeCommandsEngine : public EngineHarness {
 protected:
  static constexpr int kMark = 90;

  ModeCommandsEngine() {
    game.title = kit::UniqueTitle("mode-commands");
    game.systemScripts = {"%LoadAdvScript(1);"};
  }

  // Story script 1: `before`, the mark, then `commands`.
  void Story(const std::string& before, const std::string& commands) {
    game.storyScripts = {"%Game_END(1);", before + "%SetFlag(90);" + commands};
  }

  // Starts the game and runs it until the mark is set; the next command is
  // the first of `commands`.
  bool StartToMark() {
    if (!Start().running) return false;
    for (int i = 0; i < 200; ++i) {
      if (GameFlags[kMark] == 1) return true;
      if (!Turns(1)) return false;
    }
    return false;
  }

  StepResult Step() { return ExecuteScriptCommand(); }

  // Turns until done() or the limit.
  template <class Done>
  bool TurnUntil(Done done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Turns(1)) return done();
    }
    return done();
  }
};

}  // namespace tsumugi::test
