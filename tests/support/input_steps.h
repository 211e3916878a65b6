// The timed clicks and keys of an end-to-end play, as lines of the input
// script the real program reads (TSUMUGI_INPUT_SCRIPT).
#pragma once

#include <span>
#include <string>

namespace tsumugi::test {

struct PlayStep {
  int ms;
  const char* what;  // "click" at x, y, or "key" Escape
  int x, y;
};

// Each click comes after a move to its point 400 ms before, so that the
// hover has seen the pointer there; a key step presses Escape.
inline std::string StepLines(std::span<const PlayStep> steps) {
  std::string lines;
  for (const PlayStep& s : steps) {
    if (std::string(s.what) == "key") {
      lines += std::to_string(s.ms) + " key Escape\n";
      continue;
    }
    const std::string at = " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    lines += std::to_string(s.ms - 400) + " move" + at + std::to_string(s.ms) + " click" + at;
  }
  return lines;
}

}  // namespace tsumugi::test
