// The timed clicks and keys of an end-to-end play, as lines of the input
// script the real program reads (TSUMUGI_INPUT_SCRIPT).
#pragma once

#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace tsumugi::test {

struct PlayStep {
  int ms;
  const char* what;  // "click" at x, y, or "key" Escape
  int x, y;
};

// Each click comes after a move to its point 400 ms before, so that the
// hover has seen the pointer there; a key step presses Escape.
inline std::string StepLines(std::span<const PlayStep> steps) {
  std::ostringstream lines;
  for (const PlayStep& s : steps) {
    if (std::string_view(s.what) == "key") {
      lines << s.ms << " key Escape\n";
      continue;
    }
    lines << s.ms - 400 << " move " << s.x << " " << s.y << "\n"
          << s.ms << " click " << s.x << " " << s.y << "\n";
  }
  return lines.str();
}

}  // namespace tsumugi::test
