// Scripted input for automated runs of the real program: when the
// environment variable TSUMUGI_INPUT_SCRIPT names a text file, its timed
// pointer and key events are pushed into SDL's own event queue, so they take
// the whole real input path (event pump, keyboard hook, window procedure).
//
// One event a line, '#' starts a comment; times are milliseconds since the
// first poll with a window, in any order; points are in game-canvas pixels:
//   <ms> move <x> <y>      the pointer moves there
//   <ms> click <x> <y>     moves there, then the left button goes down 40 ms
//                          and up 60 ms later (the game reads the pointer
//                          once a frame, so the press finds it in place)
//   <ms> rclick <x> <y>    the same with the right button
//   <ms> key <name>        down, and up 60 ms later (SDL key names: Return,
//                          Space, Escape, Left Ctrl, A ...)
//   <ms> keydown <name> / <ms> keyup <name>
//   <ms> wheel <notches>   positive away from the user
//   <ms> close             the window manager asks to close the window
//   <ms> shot <file>       the canvas last shown is written to <file> as a
//                          binary PPM (P6), for tests that look at frames
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

struct SDL_Window;

namespace tsumugi {

enum class ScriptedInputAction { Move, ButtonDown, ButtonUp, KeyDown, KeyUp, Wheel, Close, Shot };

struct ScriptedInputEvent {
  uint32_t at = 0;  // milliseconds since the first poll
  ScriptedInputAction action = ScriptedInputAction::Move;
  int x = 0;
  int y = 0;
  int value = 0;  // mouse button, key code or wheel notches
  std::string path;  // of a shot
};

// Reads a script into `events` (sorted by time, stable). A line that is not
// understood adds nothing and gives one message ("line N is not
// understood: ..."); the other lines still count.
std::vector<std::string> ParseInputScript(std::istream& in,
                                          std::vector<ScriptedInputEvent>& events);

// Pushes every event that is due (main thread, before SDL_PollEvent).
// `toWindow` maps a canvas point to window pixels. Reads the file named by
// the environment at the first call; without it this does nothing.
// `shot` writes the canvas last shown to the file it is given.
void InjectScriptedInput(SDL_Window* window, const std::function<void(int&, int&)>& toWindow,
                         const std::function<void(const std::string&)>& shot = {});
// True when the script (read now if it was not yet) takes shots: the
// presenter must then keep a copy of each canvas it shows.
bool ScriptedInputTakesShots();

}  // namespace tsumugi
