// One composed 800x600 scene frame against a plain memcpy of one frame: a
// busy scene (background, two masked characters, the message window with a
// full message of 78 glyphs, the name window and a running screen fade) and
// a plain text scene (background, window, text). Each reports x_memcpy and,
// with copies taken between its frames, x_memcpy_paired and x_memcpy_best
// (frame_baseline.h says how each is taken).
#include <benchmark/benchmark.h>

#include "busy_scene.h"
#include "frame_baseline.h"
#include "screen/compositor.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

void RunScene(benchmark::State& state, bool busy) {
  bench::SceneSetup scene;
  if (busy)
    scene.Busy();
  else
    scene.PlainText();
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    ComposeSceneFrame();
    benchmark::DoNotOptimize(FrameBuffer.data());
    benchmark::ClobberMemory();
    ratio.Pair();
  }
  ratio.Report();
}

void BM_ComposeBusyScene(benchmark::State& state) { RunScene(state, true); }
BENCHMARK(BM_ComposeBusyScene)->Unit(benchmark::kMicrosecond);

void BM_ComposePlainTextScene(benchmark::State& state) { RunScene(state, false); }
BENCHMARK(BM_ComposePlainTextScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi
