// The engine on the headless backend: a generated game in a temporary
// folder, the real start-up, loop turns on the virtual clock, the render step
// called directly, and the recorded boxes and captured frames to look at.
#pragma once

#include <string>

#include "kit/game_folder.h"
#include "shell/startup.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

class EngineHarness : public HeadlessTest {
 protected:
  EngineHarness();
  ~EngineHarness() override;

  // The game written by Start(); tests change it first.
  kit::GameSpec game;

  // Writes the game (once) and runs the start-up.
  ProgramStart Start();
  // Runs n turns of the message loop (events, frame ticks on the virtual
  // clock); stops early when the loop ends.
  bool Turns(int n);
  // One composed and presented frame, as the render thread would make it.
  void Render();
  // The pointer moved to x, y by an event, then one frame tick to poll it
  // (clicks act where the last tick saw the pointer). Going through the
  // event queue keeps the move after every event pushed before it.
  void PointTo(int x, int y);
  // A press and release at x, y after PointTo; both events are taken before
  // it returns, so that no stale button event moves the pointer later.
  void LeftClickAt(int x, int y);
  void RightClickAt(int x, int y);
  // One wheel notch or several (positive: away from the player), then a turn.
  void Wheel(int delta);
  // Ends the loop and runs the teardown; returns the exit code.
  int Stop();

  bool started() const { return started_; }

 private:
  bool written_ = false;
  bool started_ = false;
};

}  // namespace tsumugi::test
