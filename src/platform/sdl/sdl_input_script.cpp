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
constexpr uint32_t kReleaseDelayMs = 60;

enum class Action { Move, ButtonDown, ButtonUp, KeyDown, KeyUp, Wheel, Close };

struct ScriptedEvent {
  uint32_t at = 0;
  Action action = Action::Move;
  int x = 0;
  int y = 0;
  int value = 0;  // mouse button, key code or wheel notches
};

struct InputScript {
  bool loaded = false;
  bool started = false;
  uint32_t start = 0;
  std::vector<ScriptedEvent> events;  // by time
  size_t next = 0;
};

InputScript& Script() {
  static InputScript script;
  return script;
}

bool ParseLine(const std::string& line, std::vector<ScriptedEvent>& out) {
  std::istringstream in(line.substr(0, line.find('#')));
  long long at = 0;
  std::string word;
  if (!(in >> at)) return in.eof();  // a blank line
  if (at < 0 || !(in >> word)) return false;
  const uint32_t t = static_cast<uint32_t>(std::min<long long>(at, UINT32_MAX - 1000));
  ScriptedEvent event;
  event.at = t;
  if (word == "move" || word == "click" || word == "rclick") {
    if (!(in >> event.x >> event.y)) return false;
    event.action = Action::Move;
    out.push_back(event);
    if (word == "move") return true;
    event.value = word == "click" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    event.action = Action::ButtonDown;
    event.at = t + kPressDelayMs;
    out.push_back(event);
    event.action = Action::ButtonUp;
    event.at = t + kReleaseDelayMs;
    out.push_back(event);
    return true;
  }
  if (word == "key" || word == "keydown" || word == "keyup") {
    std::string name;
    std::getline(in >> std::ws, name);
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    event.value = static_cast<int>(key);
    event.action = word == "keyup" ? Action::KeyUp : Action::KeyDown;
    out.push_back(event);
    if (word == "key") {
      event.action = Action::KeyUp;
      event.at = t + kReleaseDelayMs;
      out.push_back(event);
    }
    return true;
  }
  if (word == "wheel") {
    event.action = Action::Wheel;
    if (!(in >> event.value)) return false;
    out.push_back(event);
    return true;
  }
  if (word == "close") {
    event.action = Action::Close;
    out.push_back(event);
    return true;
  }
  return false;
}

void Load(InputScript& script) {
  script.loaded = true;
  const char* path = std::getenv("TSUMUGI_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "tsumugi: the input script %s cannot be read\n", path);
    return;
  }
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (!ParseLine(line, script.events))
      std::fprintf(stderr, "tsumugi: input script line %d is not understood\n", number);
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
}

void Push(const ScriptedEvent& scripted, SDL_Window* window,
          const std::function<void(int&, int&)>& toWindow) {
  SDL_Event event{};
  const Uint32 windowId = SDL_GetWindowID(window);
  int x = scripted.x;
  int y = scripted.y;
  toWindow(x, y);
  switch (scripted.action) {
    case Action::Move:
      // Moves SDL's own pointer state too, which the game polls.
      SDL_WarpMouseInWindow(window, x, y);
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
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
      break;
    case Action::Wheel:
      event.type = SDL_MOUSEWHEEL;
      event.wheel.windowID = windowId;
      event.wheel.y = scripted.value;
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case Action::Close:
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = windowId;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      break;
  }
  SDL_PushEvent(&event);
}

}  // namespace

void InjectScriptedInput(SDL_Window* window, const std::function<void(int&, int&)>& toWindow) {
  InputScript& script = Script();
  if (!script.loaded) Load(script);
  if (window == nullptr || script.next >= script.events.size()) return;
  const uint32_t now = SDL_GetTicks();
  if (!script.started) {
    script.started = true;
    script.start = now;
  }
  const uint32_t elapsed = now - script.start;
  while (script.next < script.events.size() && script.events[script.next].at <= elapsed)
    Push(script.events[script.next++], window, toWindow);
}

}  // namespace tsumugi
