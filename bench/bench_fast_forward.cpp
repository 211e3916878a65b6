// A Ctrl run through a 1,000-command scene with 50 background changes (the
// pictures read from the archive, as many as the engine decodes) and 20
// messages, as one frame's fast-forward loop runs it, against a memcpy of the
// frame. The goal: the whole run within one 33 ms frame.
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
#include "script/fast_forward.h"
#include "script/scenario_archive.h"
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

kit::Picture Background(int n) {
  kit::Picture picture =
      kit::Gradient(800, 600, {uint8_t(20 * n), 120, 40}, {40, uint8_t(90 + 10 * n), 220},
                    kit::GradientDirection::Diagonal, 120);
  kit::FillRect(picture, 0, 430, 800, 170, {30, uint8_t(30 + n), 40});
  kit::FillCircle(picture, 200 + 40 * n, 200, 90, {20, 200, 240});
  return picture;
}

// Every 20th command a background, every 50th a message, the rest variables;
// then the stop that ends the frame's run and the jump back to the top.
std::string Scene() {
  std::string text;
  for (int c = 0; c < kCommands; ++c) {
    if (c % 20 == 0) {
      text += "%ChangeBackGround(" + std::to_string(c / 20 % kPictures) + ",2,0);";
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

class CtrlScene {
 public:
  CtrlScene() {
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
    if (!InstallScriptArchive(true, kit::BuildScriptArchive({Scene()}))) std::abort();
    SelectScriptArchive(1);
    JumpToScript(0);
    GameMode = ModeText;
  }
  ~CtrlScene() {
    FreeScriptArchives();
    DestroyScreenBuffers();
    SetPlatform(nullptr);
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // One frame's run: from the jump at the top to the stop at the end.
  void Run() {
    GameCounters[9] = 0;
    for (int n = 0; n <= kCommands + 3; ++n)
      if (FastForwardScriptCommand() == FastForwardStop) break;
    if (GameCounters[9] != 1) std::abort();  // the run stopped short
  }

 private:
  HeadlessPlatform platform_;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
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
