// A skip through 1,000 commands of which half change the background (a
// fade-in, a cross-fade, each picture decoded from the archive and the
// transition finished at once by the skip loop), against the same skip over
// flag and counter commands only, and against a memcpy of the frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame_baseline.h"
#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "kit/script_archive.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "script/scenario_archive.h"
#include "shell/frame_tick.h"
#include "shell/screen_buffers.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace {

namespace kit = tsumugi::kit;
using namespace tsumugi;

constexpr int kCommands = 1000;
constexpr int kPictures = 10;

// Drawn-looking backgrounds, each different: banded gradients with shapes.
kit::Picture Background(int n) {
  kit::Picture picture =
      kit::Gradient(800, 600, {uint8_t(20 * n), 120, 40}, {40, uint8_t(90 + 10 * n), 220},
                    kit::GradientDirection::Diagonal, 120);
  kit::FillRect(picture, 0, 430, 800, 170, {30, uint8_t(30 + n), 40});
  kit::FillCircle(picture, 200 + 40 * n, 200, 90, {20, 200, 240});
  return picture;
}

// 1,000 commands, a mark that the pass got through them, then the jump back
// that ends the skip loop (a jump stops it) and starts the next pass at the
// top.
std::string SkipScript(bool withBackgrounds) {
  std::string text;
  for (int c = 0; c < kCommands; c += 4) {
    const std::string n = std::to_string(c / 4 % kPictures);
    const std::string m = std::to_string((c / 4 + 3) % kPictures);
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

class SkipScene {
 public:
  explicit SkipScene(bool withBackgrounds) {
    char pattern[] = "/tmp/tsumugi-bench-XXXXXX";
    folder_ = mkdtemp(pattern) != nullptr ? pattern : "";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    SetPlatform(&platform_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    CreateScreenBuffers();
    std::vector<kit::Bytes> items;
    for (int n = 0; n < kPictures; ++n) items.push_back(kit::EncodeRle24(Background(n)));
    kit::WriteFile(BackgroundArchive, kit::BuildArchive(items, kit::OffsetBase::AfterIndex));
    if (!InstallScriptArchive(true, kit::BuildScriptArchive({SkipScript(withBackgrounds)})))
      std::abort();
    SelectScriptArchive(1);
    JumpToScript(0);
    GameMode = ModeText;
    SkipMode = 1;
  }
  ~SkipScene() {
    FreeScriptArchives();
    DestroyScreenBuffers();
    SetPlatform(nullptr);
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // One skip pass: every command up to the jump at the end.
  void Pass() {
    ScriptRunning = 1;
    WaitLayer = 0;
    GameCounters[9] = 0;
    RunScriptFrame();
    if (GameCounters[9] != 1) std::abort();  // the skip stopped short
  }

 private:
  HeadlessPlatform platform_;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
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
