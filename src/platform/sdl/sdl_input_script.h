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
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace tsumugi {

// Pushes every event that is due (main thread, before SDL_PollEvent).
// `toWindow` maps a canvas point to window pixels. Reads the file named by
// the environment at the first call; without it this does nothing.
void InjectScriptedInput(SDL_Window* window, const std::function<void(int&, int&)>& toWindow);

}  // namespace tsumugi
