// One composed 800x600 scene frame against a plain memcpy of one frame: a
// busy scene (background, two masked characters, the message window with a
// full message of 78 glyphs, the name window and a running screen fade), a
// plain text scene (background, window, text) and a choice scene (the plain
// scene under four buttons with their texts, the highlight and a countdown
// bar with its pips). Each reports x_memcpy and, with copies taken between
// its frames, x_memcpy_paired and x_memcpy_best (frame_baseline.h says how
// each is taken).
#include <benchmark/benchmark.h>

#include "frame_baseline.h"
#include "scene_fixture.h"
#include "screen/compositor.h"
#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

using bench::SceneSetup;

enum class Scene { Busy, PlainText, Choice };

void RunScene(benchmark::State& state, Scene kind) {
  SceneSetup scene;
  switch (kind) {
    case Scene::Busy: scene.Busy(); break;
    case Scene::PlainText: scene.PlainText(); break;
    case Scene::Choice: scene.Choice(); break;
  }
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    ComposeSceneFrame();
    benchmark::DoNotOptimize(FrameBuffer.data());
    benchmark::ClobberMemory();
    ratio.Pair();
  }
  ratio.Report();
}

void BM_ComposeBusyScene(benchmark::State& state) { RunScene(state, Scene::Busy); }
BENCHMARK(BM_ComposeBusyScene)->Unit(benchmark::kMicrosecond);

void BM_ComposePlainTextScene(benchmark::State& state) { RunScene(state, Scene::PlainText); }
BENCHMARK(BM_ComposePlainTextScene)->Unit(benchmark::kMicrosecond);

void BM_ComposeChoiceScene(benchmark::State& state) { RunScene(state, Scene::Choice); }
BENCHMARK(BM_ComposeChoiceScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi
