/*
 * Drives the engine on the test's own thread. Start must come first; the input helpers then queue
 * events and run the loop turns that consume them, and Stop raises QuitFlag before the teardown.
 * The started_ flag links both ends, so the destructor tears down only what is still running.
 */
#include "support/engine_harness.h"

#include "common/loop_flags.h"
#include "shell/render_thread.h"

namespace tsumugi::test {

EngineHarness::EngineHarness() { game.title = kit::UniqueTitle("harness"); }

EngineHarness::~EngineHarness() {
  if (started_) Stop();
}

ProgramStart EngineHarness::Start() {
  if (!written_) {
    EXPECT_TRUE(kit::WriteGame(game, folder.path()));
    written_ = true;
  }
  const ProgramStart start = StartProgram();
  started_ = start.running;
  return start;
}

bool EngineHarness::Turns(int n) {
  for (int i = 0; i < n; ++i)
    if (!RunLoopTurn()) return false;
  return true;
}

void EngineHarness::Render() { RenderOneFrame(); }

void EngineHarness::PointTo(int x, int y) {
  platform.PushEvent({EventKind::MouseMove, x, y});
  Turns(2);  // the move, then a tick that polls it
}

void EngineHarness::LeftClickAt(int x, int y) {
  PointTo(x, y);
  platform.PushEvent({EventKind::LButtonDown, x, y});
  platform.PushEvent({EventKind::LButtonUp, x, y});
  Turns(2);
}

void EngineHarness::RightClickAt(int x, int y) {
  PointTo(x, y);
  platform.PushEvent({EventKind::RButtonDown, x, y});
  platform.PushEvent({EventKind::RButtonUp, x, y});
  Turns(2);
}

void EngineHarness::Wheel(int delta) {
  PlatformEvent wheel;
  wheel.kind = EventKind::Wheel;
  wheel.wheelDelta = delta;
  platform.PushEvent(wheel);
  Turns(1);
}

int EngineHarness::Stop() {
  // A second Stop, or one after a failed start, has nothing to tear down and reports success.
  if (!started_) return kExitOk;
  started_ = false;
  QuitFlag = 1;
  return EndProgram();
}

}  // namespace tsumugi::test
