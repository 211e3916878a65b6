// A Ctrl run through a 1,000-command scene with 50 background changes (the
// pictures read from the archive, as many as the engine decodes) and 20
// messages, as one frame's fast-forward loop runs it, against a memcpy of the
// frame. The goal: the whole run within one 33 ms frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frame_baseline.h"
#include "script/fast_forward.h"
#include "script_scene.h"
#include "state/variables.h"

namespace {

using namespace tsumugi;

constexpr int kCommands = 1000;

// Every 20th command a background, every 50th a message, the rest variables;
// then the stop that ends the frame's run and the jump back to the top.
std::string Scene() {
  std::string text;
  for (int c = 0; c < kCommands; ++c) {
    if (c % 20 == 0) {
      text += "%ChangeBackGround(" + std::to_string(c / 20 % bench::kScenePictures) + ",2,0);";
    } else if (c % 50 == 1) {
      text += "%SetMessage(255,255,255,0,0,\"line " + std::to_string(c) + "\");";
    } else {
      text += c % 2 == 0 ? "%SetFlag(3);" : "%AddCount(1,1);";
    }
    if (c % 8 == 7) text += "\r\n";
  }
  text += "%SetCount(9,1);%EraseTelopMode();%LoadScript(0);";
  return text;
}

class CtrlScene : public bench::ScriptScene {
 public:
  CtrlScene() : bench::ScriptScene(Scene()) {}

  // One frame's run: from the jump at the top to the stop at the end.
  void Run() {
    GameCounters[9] = 0;
    for (int n = 0; n <= kCommands + 3; ++n)
      if (FastForwardScriptCommand() == FastForwardStop) break;
    if (GameCounters[9] != 1) std::abort();  // the run stopped short
  }
};

void BM_CtrlRunThroughThousandCommandsWithBackgroundsAndMessages(benchmark::State& state) {
  CtrlScene scene;
  scene.Run();  // the first run pays for the first file opens
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    scene.Run();
    benchmark::ClobberMemory();
  }
  ratio.Report();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * (kCommands + 3));
}
BENCHMARK(BM_CtrlRunThroughThousandCommandsWithBackgroundsAndMessages)
    ->Unit(benchmark::kMillisecond);

}  // namespace
