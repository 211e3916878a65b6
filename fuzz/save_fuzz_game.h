// The game the save-file fuzzer loads into: eight story scripts, script 3
// with a message and a choice; shared with the seed writer so that the seeds
// name scripts that exist.
#pragma once

#include <string>
#include <vector>

#include "kit/save.h"

namespace tsumugi::fuzz {

inline const std::vector<std::string>& SaveFuzzStory() {
  static const std::vector<std::string> scripts = [] {
    std::vector<std::string> s(8, "%Game_END(0);");
    s[3] = "%SetNameWindow(2,0);%SetMessage(255,255,255,0,0,\"ab\");%MoveAll(1,0);"
           "%SetSelect(\"a\",\"b\");#%SetFlag(1);#%SetFlag(2);";
    return s;
  }();
  return scripts;
}

// A save standing at the MoveAll of script 3 in `mode`.
inline kit::SaveFields SaveFuzzSample(uint8_t mode) {
  kit::SaveFields f;
  f.gameMode = mode;
  f.flags[5] = 1;
  f.counters[9] = 200;
  f.scriptByte = 3;
  f.commandCounter = 3;
  f.messageWindow = {0, 0, 0, 0, 0, 166, 255, 0, 1, 0};
  f.characterA = {10, 10, 0, 0, 100, 100, 255, 0, 1, 0};
  f.menuObjects[0] = 76;
  f.speaker = 2;
  f.messageIndex = 1;
  f.voice = 4;
  f.windowState = 21;
  f.title = kit::SaveText<48>("fuzz");
  f.scriptNumber = 3;
  f.tempMovie = {3, 1, 0, 0, 0, 0, 0, 0, -1, 0};
  f.messageText = {55, 88, 0, 0, 0, 2, 255, 0, 1, 2};
  f.blinkPositions = {1, 2, 63};
  f.fontSet = 1;
  f.fontX = 40;
  f.fontY = 300;
  return f;
}

}  // namespace tsumugi::fuzz
