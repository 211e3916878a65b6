// The road of a composed frame to the presentation device, against a plain
// memcpy of one frame: the conversion into the device's format alone, the
// copy the next frame is compared with, and the whole render-thread turn for
// a changed busy 800x600 frame (compose, compare and keep, convert, hand the
// frame to the SDL backend under the dummy video driver), taken as the render
// thread takes it, off the main thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "common/loop_flags.h"
#include "frame_baseline.h"
#include "platform/sdl/sdl_platform.h"
#include "scene_fixture.h"
#include "shell/presenter.h"
#include "shell/presenter_convert.h"
#include "shell/render_thread.h"
#include "state/game_mode.h"

namespace tsumugi {
namespace {

std::vector<uint8_t> NoiseFrame(uint32_t seed) {
  std::vector<uint8_t> frame;
  bench::Fill(frame, bench::kFrameBytes, seed);
  return frame;
}

void BM_ConvertFrameToXrgb(benchmark::State& state) {
  const std::vector<uint8_t> frame = NoiseFrame(3);
  std::vector<uint32_t> out(800 * 600);
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    ConvertFrameToXrgb(frame, out, 800, 600);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    ratio.Pair();
  }
  ratio.Report();
}
BENCHMARK(BM_ConvertFrameToXrgb)->Unit(benchmark::kMicrosecond);

// Every 4 KB block differs from the kept copy (changed), or none does.
void KeepCopy(benchmark::State& state, bool changed) {
  const std::vector<uint8_t> frames[2] = {NoiseFrame(4), NoiseFrame(5)};
  std::vector<uint8_t> kept = frames[0];
  bench::MemcpyRatio ratio(state);
  int next = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KeepFrameCopy(frames[next], kept));
    if (changed) next ^= 1;
    benchmark::ClobberMemory();
    ratio.Pair();
  }
  ratio.Report();
}

void BM_KeepFrameCopyChanged(benchmark::State& state) { KeepCopy(state, true); }
BENCHMARK(BM_KeepFrameCopyChanged)->Unit(benchmark::kMicrosecond);

void BM_KeepFrameCopyUnchanged(benchmark::State& state) { KeepCopy(state, false); }
BENCHMARK(BM_KeepFrameCopyUnchanged)->Unit(benchmark::kMicrosecond);

// The render thread's turn on the busy scene, under the SDL backend: with
// its screen fade moved by one step every frame, so that every frame is new
// and goes the whole way, or standing still (composed, found unchanged, not
// handed over).
void RenderTurns(benchmark::State& state, bool moving) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto platform = std::make_unique<SdlPlatform>();
  platform->CreateMainWindow("bench", 800, 600);
  platform->ShowMainWindow(ShowCommand::Show);
  bench::SceneSetup scene(platform.get());
  scene.Busy();
  CreateDirect3DDevice(800, 600, true);
  GameMode = ModeText;
  RenderEnabled = 1;
  bench::MemcpyRatio ratio(state);
  std::thread([&] {
    for (auto _ : state) {
      if (moving) LayerTable[LayerScreenFade].alpha ^= 1;
      RenderOneFrame();
      ratio.Pair();
    }
  }).join();
  ratio.Report();
  RenderEnabled = 0;
  ReleaseDirect3D();
}

void BM_RenderTurnChangedBusyFrame(benchmark::State& state) { RenderTurns(state, true); }
BENCHMARK(BM_RenderTurnChangedBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderTurnUnchangedBusyFrame(benchmark::State& state) { RenderTurns(state, false); }
BENCHMARK(BM_RenderTurnUnchangedBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi
