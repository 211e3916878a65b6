// A skip through 1,000 commands of which half change the background (a
// fade-in, a cross-fade, each picture decoded from the archive and the
// transition finished at once by the skip loop), against the same skip over
// flag and counter commands only, and against a memcpy of the frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "frame_baseline.h"
#include "script_scene.h"
#include "shell/frame_tick.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/variables.h"

namespace {

using namespace tsumugi;

constexpr int kCommands = 1000;

// 1,000 commands, a mark that the pass got through them, then the jump back
// that ends the skip loop (a jump stops it) and starts the next pass at the
// top.
std::string SkipScript(bool withBackgrounds) {
  std::string text;
  for (int c = 0; c < kCommands; c += 4) {
    const std::string n = std::to_string(c / 4 % bench::kScenePictures);
    const std::string m = std::to_string((c / 4 + 3) % bench::kScenePictures);
    if (withBackgrounds) {
      text += "%SetBackGround(" + n + ",1);%SetFlag(3);\r\n";
      text += "%ChangeBackGround(" + m + ",2,0);%AddCount(1,1);\r\n";
    } else {
      text += "%SetFlag(" + n + ");%SetFlag(3);\r\n";
      text += "%EraseFlag(" + m + ");%AddCount(1,1);\r\n";
    }
  }
  text += "%SetCount(9,1);%LoadScript(0);";
  return text;
}

class SkipScene : public bench::ScriptScene {
 public:
  explicit SkipScene(bool withBackgrounds) : bench::ScriptScene(SkipScript(withBackgrounds)) {
    SkipMode = 1;
  }

  // One skip pass: every command up to the jump at the end.
  void Pass() {
    ScriptRunning = 1;
    WaitLayer = 0;
    GameCounters[9] = 0;
    RunScriptFrame();
    if (GameCounters[9] != 1) std::abort();  // the skip stopped short
  }
};

void RunSkip(benchmark::State& state, bool withBackgrounds) {
  SkipScene scene(withBackgrounds);
  scene.Pass();  // the first pass pays for the first file opens
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    scene.Pass();
    benchmark::ClobberMemory();
  }
  ratio.Report();
  // The jump at the end restarts the command counter: the passes are counted.
  const int64_t commands = static_cast<int64_t>(state.iterations()) * (kCommands + 2);
  state.SetItemsProcessed(commands);
  state.counters["commands_per_second"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
}

void BM_SkipThousandCommandsWithBackgroundChanges(benchmark::State& state) { RunSkip(state, true); }
BENCHMARK(BM_SkipThousandCommandsWithBackgroundChanges)->Unit(benchmark::kMillisecond);

void BM_SkipThousandVariableCommands(benchmark::State& state) { RunSkip(state, false); }
BENCHMARK(BM_SkipThousandVariableCommands)->Unit(benchmark::kMicrosecond);

}  // namespace
