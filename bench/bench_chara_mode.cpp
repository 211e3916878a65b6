// The characters' part of a composed 800x600 frame against a plain memcpy of
// one frame: the character mode (three masked slots drawn with the biased
// blend, the change slot cross-fading over slot 1 with its strip, the blink
// timers) over the plain text scene, and a busy scene with two characters
// while one of them cross-fades to a new picture. Each has its scene without
// the characters beside it: the character step's cost is the difference of
// the two x_memcpy figures.
#include <benchmark/benchmark.h>

#include "frame_baseline.h"
#include "scene_fixture.h"
#include "screen/chara_mode.h"
#include "screen/compositor.h"
#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

using bench::SceneSetup;

enum class Scene { CharaMode, TextOnly, CrossFade, BusyWithoutCharacters };

void CharaModeSlots() {
  AllocateCharaModeBuffers();
  const size_t bytes = ScreenPictureBytes();
  uint32_t seed = 40;
  for (int i = 0; i < 4; ++i) {
    CharaModeSlotBuffers& slot = CharaModeBuffers[static_cast<size_t>(i)];
    bench::Fill(slot.picture, bytes, seed++);
    bench::Fill(slot.strip, bytes, seed++);
    bench::FillSilhouettes(slot.mask, bytes);
    bench::FillSilhouettes(slot.stripMask, bytes);
    // As the picture loaders do after each decode.
    MeasureCharaModeMasks(i, true);
  }
  // Three characters side by side, each 264 pixels wide and shown whole.
  for (int i = 0; i < 3; ++i) {
    LayerTable[40 + i] = {8 + 264 * i, 0, 8 + 264 * i, 0, 264, 600, 255, i + 1, 1, 0};
    LayerTable[43 + i] = {0, 120, 8 + 264 * i, 120, 264, 48, 2, i + 5, 1, 3};
    BlinkState[i].intervals[0] = 60;
  }
  // Slot 1 changing: the change picture and its strip at 46's alpha.
  LayerTable[46] = {272, 0, 272, 0, 264, 600, 140, 9, 2, 2800};
  LayerTable[47] = {0, 120, 272, 120, 264, 48, 0, 1, 2, 0};
}

void Run(benchmark::State& state, Scene scene) {
  SceneSetup setup;
  if (scene == Scene::CharaMode || scene == Scene::TextOnly)
    setup.PlainText();
  else
    setup.Busy();
  if (scene == Scene::CharaMode) CharaModeSlots();
  if (scene == Scene::CrossFade)
    LayerTable[LayerCharacterChange] = {400, 0, 400, 0, 400, 600, 128, 1, 0x80, 2800};
  if (scene == Scene::BusyWithoutCharacters) {
    LayerTable[LayerCharacterA].state = 0;
    LayerTable[LayerCharacterB].state = 0;
  }
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    ComposeSceneFrame();
    benchmark::DoNotOptimize(FrameBuffer.data());
    benchmark::ClobberMemory();
    ratio.Pair();
  }
  ratio.Report();
  FreeCharaModeBuffers();
}

void BM_CharaModeFrame(benchmark::State& state) { Run(state, Scene::CharaMode); }
BENCHMARK(BM_CharaModeFrame)->Unit(benchmark::kMicrosecond);

void BM_CharaModeFrameWithoutCharacters(benchmark::State& state) { Run(state, Scene::TextOnly); }
BENCHMARK(BM_CharaModeFrameWithoutCharacters)->Unit(benchmark::kMicrosecond);

void BM_TwoCharactersMidCrossFade(benchmark::State& state) { Run(state, Scene::CrossFade); }
BENCHMARK(BM_TwoCharactersMidCrossFade)->Unit(benchmark::kMicrosecond);

void BM_BusySceneWithoutCharacters(benchmark::State& state) {
  Run(state, Scene::BusyWithoutCharacters);
}
BENCHMARK(BM_BusySceneWithoutCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi
