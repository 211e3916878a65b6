/*
 * Turns a text script into a time-sorted event list and replays it into SDL as the clock passes
 * each entry. The list, the read position and the start time live in one shared object that is
 * filled on first use, by whichever of the two script queries runs first. Parsing expands a line
 * into one or more simple events, so replay needs no notion of a click or a full key stroke. Each
 * poll hands out what has come due: shots go to the caller's callback, the rest to SDL.
 */
#include "platform/sdl/sdl_input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace tsumugi {
namespace {

constexpr uint32_t kPressDelayMs = 40;
// Counted from the line's own time, not from the press: a click at 100 goes down at 140 and up at
// 160.
constexpr uint32_t kReleaseDelayMs = 60;
// Longer times (over eleven days) are no test's wish: a typo.
constexpr size_t kMaxTimeDigits = 9;

using Action = ScriptedInputAction;
using ScriptedEvent = ScriptedInputEvent;

struct InputScript {
  bool loaded = false;
  bool started = false;
  uint32_t start = 0;
  // Not changed after loading, so references into it stay valid during replay.
  std::vector<ScriptedEvent> events;  // by time
  size_t next = 0;
};

InputScript& Script() {
  static InputScript script;
  return script;
}

// Nothing but blanks is left of the line.
bool AtEnd(std::istringstream& in) {
  in >> std::ws;
  // Skipping blanks sets the end flag only when nothing else follows, so "move 1 2 x" is refused.
  return in.eof();
}

bool ParseTime(const std::string& word, uint32_t& at) {
  if (word.empty() || word.size() > kMaxTimeDigits ||
      word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  // Nine digits give at most 999999999, so stoul cannot throw and the value still fits 32 bits
  // after a delay is added. The digits-only test also keeps out a sign, which stoul would accept.
  at = static_cast<uint32_t>(std::stoul(word));
  return true;
}

// The events of one line into `out`; false, with `out` as it was, when the
// line is not understood.
bool ParseLine(const std::string& line, std::vector<ScriptedEvent>& out) {
  // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
  // parsing, so a key name or shot path cannot contain '#'.
  std::istringstream in(line.substr(0, line.find('#')));
  std::string timeWord;
  if (!(in >> timeWord)) return true;  // a blank line
  uint32_t t = 0;
  std::string word;
  if (!ParseTime(timeWord, t) || !(in >> word)) return false;
  std::vector<ScriptedEvent> events;
  ScriptedEvent event;
  event.at = t;
  if (word == "move" || word == "click" || word == "rclick") {
    if (!(in >> event.x >> event.y) || !AtEnd(in)) return false;
    event.action = Action::Move;
    // The same event object is changed and pushed again below, so the button events carry the
    // point of this move.
    events.push_back(event);
    if (word != "move") {
      event.value = word == "click" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
      event.action = Action::ButtonDown;
      event.at = t + kPressDelayMs;
      events.push_back(event);
      event.action = Action::ButtonUp;
      event.at = t + kReleaseDelayMs;
      events.push_back(event);
    }
  } else if (word == "key" || word == "keydown" || word == "keyup") {
    std::string name;
    std::getline(in >> std::ws, name);
    // Key names hold inner blanks ("Left Ctrl"), never trailing ones (a CR
    // of a CR-LF file).
    name.erase(name.find_last_not_of(" \t\r\n") + 1);
    // The name is looked up while parsing, so a misspelt key is reported with its line number
    // instead of being lost during replay.
    const SDL_Keycode key = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    event.value = static_cast<int>(key);
    event.action = word == "keyup" ? Action::KeyUp : Action::KeyDown;
    events.push_back(event);
    if (word == "key") {
      event.action = Action::KeyUp;
      event.at = t + kReleaseDelayMs;
      events.push_back(event);
    }
  } else if (word == "wheel") {
    event.action = Action::Wheel;
    if (!(in >> event.value) || !AtEnd(in)) return false;
    events.push_back(event);
  } else if (word == "shot") {
    std::getline(in >> std::ws, event.path);
    // For an empty path find_last_not_of gives npos, and npos + 1 wraps to 0, so erase leaves it
    // empty for the test below.
    event.path.erase(event.path.find_last_not_of(" \t\r\n") + 1);
    if (event.path.empty()) return false;
    event.action = Action::Shot;
    events.push_back(event);
  } else if (word == "close") {
    if (!AtEnd(in)) return false;
    event.action = Action::Close;
    events.push_back(event);
  } else {
    return false;
  }
  out.insert(out.end(), events.begin(), events.end());
  return true;
}

void Load(InputScript& script) {
  // Set before anything can fail, so a missing variable or an unreadable file is not tried and
  // reported again on every poll.
  script.loaded = true;
  const char* path = std::getenv("TSUMUGI_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "tsumugi: the input script %s cannot be read\n", path);
    return;
  }
  for (const std::string& error : ParseInputScript(file, script.events))
    std::fprintf(stderr, "tsumugi: input script %s: %s\n", path, error.c_str());
}

void Push(const ScriptedEvent& scripted, SDL_Window* window,
          const std::function<void(int&, int&)>& toWindow) {
  SDL_Event event{};
  const Uint32 windowId = SDL_GetWindowID(window);
  int x = scripted.x;
  int y = scripted.y;
  // Runs for every action, even those that ignore the point, so toWindow must hold a callable: an
  // empty std::function would throw.
  toWindow(x, y);
  switch (scripted.action) {
    case Action::Move:
      // Moves SDL's own pointer state too, which the game polls.
      SDL_WarpMouseInWindow(window, x, y);
      // The warp makes SDL produce the motion event itself, so nothing is pushed here.
      return;
    case Action::ButtonDown:
    case Action::ButtonUp:
      event.type = scripted.action == Action::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.windowID = windowId;
      event.button.button = static_cast<Uint8>(scripted.value);
      event.button.state = scripted.action == Action::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      break;
    case Action::KeyDown:
    case Action::KeyUp:
      event.type = scripted.action == Action::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = windowId;
      event.key.state = scripted.action == Action::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = static_cast<SDL_Keycode>(scripted.value);
      // Derived from the key code through the current layout, so both fields describe the same
      // key.
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
      break;
    case Action::Wheel:
      event.type = SDL_MOUSEWHEEL;
      event.wheel.windowID = windowId;
      event.wheel.y = scripted.value;
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case Action::Shot:
      return;  // taken by the caller
    case Action::Close:
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = windowId;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      break;
  }
  // SDL copies the event into its queue, so a local object is enough.
  SDL_PushEvent(&event);
}

}  // namespace

std::vector<std::string> ParseInputScript(std::istream& in,
                                          std::vector<ScriptedInputEvent>& events) {
  std::vector<std::string> errors;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number matches the line in the file.
    ++number;
    if (!ParseLine(line, events)) {
      std::string shown = line.substr(0, 80);
      shown.erase(shown.find_last_not_of(" \t\r\n") + 1);
      errors.push_back("line " + std::to_string(number) + " is not understood: " + shown);
    }
  }
  // Needed even for a script written in order, since clicks reach past later lines: "0 click" and
  // "10 move" become moves at 0 and 10, then down at 40 and up at 60. Stability keeps the file's
  // order for equal times.
  std::stable_sort(
      events.begin(), events.end(),
      [](const ScriptedInputEvent& a, const ScriptedInputEvent& b) { return a.at < b.at; });
  return errors;
}

bool ScriptedInputTakesShots() {
  InputScript& script = Script();
  if (!script.loaded) Load(script);
  // Looks at the whole list, not just what is still to come, so the answer stays the same after
  // the last shot is taken.
  return std::any_of(script.events.begin(), script.events.end(),
                     [](const ScriptedEvent& e) { return e.action == Action::Shot; });
}

void InjectScriptedInput(SDL_Window* window, const std::function<void(int&, int&)>& toWindow,
                         const std::function<void(const std::string&)>& shot) {
  InputScript& script = Script();
  if (!script.loaded) Load(script);
  // Returning before the clock is read keeps polls without a window from starting the script's
  // time.
  if (window == nullptr || script.next >= script.events.size()) return;
  const uint32_t now = SDL_GetTicks();
  if (!script.started) {
    script.started = true;
    script.start = now;
  }
  // Unsigned subtraction stays right when the tick counter wraps: start 4294967290 and now 10 give
  // 16.
  const uint32_t elapsed = now - script.start;
  // A late poll catches up in one go: at 100 elapsed, events due at 40 and 60 both leave in this
  // call, in order.
  while (script.next < script.events.size() && script.events[script.next].at <= elapsed) {
    // The position moves on before the event is handled, so a shot without a callback is consumed
    // as well.
    const ScriptedEvent& event = script.events[script.next++];
    if (event.action == Action::Shot) {
      if (shot) shot(event.path);
    } else {
      Push(event, window, toWindow);
    }
  }
}

}  // namespace tsumugi
