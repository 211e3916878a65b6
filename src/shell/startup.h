// The program's entry and exit: start-up in a fixed order, the message loop
// that drives the frame tick, and the orderly teardown.
#pragma once

#include <cstdint>

namespace tsumugi {

struct WindowRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};
// The main window's outer rectangle centred on the desktop; every return from
// full screen puts the window back here.
extern WindowRect WindowedRect;

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitMissingData = 1;     // scenario archives or System.ini
inline constexpr int kExitSecondInstance = -1;

// The whole program: start-up, the loop, the teardown. Returns the exit code.
int WinMain();

// WinMain in its three phases, for the tests that drive the loop themselves.
struct ProgramStart {
  bool running = false;  // true: the loop may run; false: end with exitCode
  int exitCode = kExitOk;
};
ProgramStart StartProgram();
// One turn of the message loop: an event, or a frame tick, or a 1 ms sleep
// while inactive. False once QuitFlag is set.
bool RunLoopTurn();
int EndProgram();

bool InitEngine();
void ShutdownEngine();
bool CheckNotRunFromDisc();

}  // namespace tsumugi
