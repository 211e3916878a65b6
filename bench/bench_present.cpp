// The SDL backend's presentation path under the dummy video driver: handing
// an 800x600 frame to the mailbox (what the render thread pays), and the main
// thread's upload and composition with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "frame_baseline.h"
#include "platform/sdl/sdl_platform.h"

namespace tsumugi {
namespace {

std::unique_ptr<SdlPlatform> DummyPlatform() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto platform = std::make_unique<SdlPlatform>();
  platform->CreateMainWindow("bench", 800, 600);
  platform->ShowMainWindow(ShowCommand::Show);
  platform->CreateDevice({800, 600, true, 0});
  return platform;
}

PresentRequest FrameRequest(const std::vector<uint32_t>& pixels) {
  PresentRequest request;
  request.sprites[0] = {pixels.data(), 800, 800, 600, 1.0f, 0.0f, 0.0f, false};
  request.spriteCount = 1;
  return request;
}

void BM_PresentHandOff(benchmark::State& state) {
  auto platform = DummyPlatform();
  const std::vector<uint32_t> pixels(800 * 600, 0xff336699u);
  const PresentRequest request = FrameRequest(pixels);
  // Presented from a thread that is not the main thread, so nothing is drawn.
  bench::MemcpyRatio ratio(state);
  std::thread([&] {
    for (auto _ : state) benchmark::DoNotOptimize(platform->Present(request));
  }).join();
  ratio.Report();
}
BENCHMARK(BM_PresentHandOff);

void BM_PresentAndCompose(benchmark::State& state) {
  auto platform = DummyPlatform();
  const std::vector<uint32_t> pixels(800 * 600, 0xff336699u);
  const PresentRequest request = FrameRequest(pixels);
  bench::MemcpyRatio ratio(state);
  // On the main thread Present also uploads, composes and shows the frame.
  for (auto _ : state) benchmark::DoNotOptimize(platform->Present(request));
  ratio.Report();
}
BENCHMARK(BM_PresentAndCompose);

}  // namespace
}  // namespace tsumugi
