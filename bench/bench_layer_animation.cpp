// A composed 800x600 frame of the busy scene whose two character layers
// play layer animations, each frame a sprite picture of data01.pkd and a new
// frame on every composed frame (the dearest case), against the same scene
// with both characters still. The two animations' cost per frame is the
// difference of the two times. A third run drops the kept pictures before
// every frame, so that each animated layer decodes its picture anew.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_baseline.h"
#include "kit/archive.h"
#include "kit/picture.h"
#include "scene_fixture.h"
#include "screen/compositor.h"
#include "screen/layer_animation.h"
#include "state/animations.h"
#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

constexpr int kFrames = 4;

// The folder of data01.pkd: eight character pictures, made once.
const std::string& SpriteFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/bench-layer-anime-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    std::vector<kit::Bytes> sprites;
    for (int n = 0; n < 2 * kFrames; ++n) {
      kit::Picture sprite = kit::Gradient(800, 600, {0, 0, 0}, {255, 255, 255},
                                          kit::GradientDirection::LeftToRight, 32);
      kit::FillAlpha(sprite, 0);
      kit::FillSoftEllipse(sprite, (n < kFrames ? 200 : 600) + 4 * n, 330, 150, 280,
                           {uint8_t(40 + 20 * n), 90, 160}, 8);
      sprites.push_back(kit::EncodeRle32(sprite));
    }
    const std::string path = std::string(pattern) + "/data01.pkd";
    if (!kit::WriteFile(path, kit::BuildArchive(sprites, kit::OffsetBase::FileStart)))
      std::abort();
    return std::string(pattern);
  }();
  return folder;
}

// Animation n on character layer A (n 0) or B (n 1): frames 0-3 show
// pictures 4n + k at the layer's place, one composed frame each, looping.
void DefineAnimation(int n) {
  LayerAnimationRecord& a = LayerAnimation[n];
  a = {};
  a.ticksPerFrame = 1;
  a.endCount = kFrames;
  const LayerRecord& layer = LayerTable[LayerCharacterA + n];
  for (int k = 0; k < kFrames; ++k)
    a.frames[k] = {static_cast<int16_t>(n * kFrames + k), layer.x,     layer.y, layer.srcX,
                   layer.srcY,                            layer.width, layer.height};
  LayerTable[LayerCharacterA + n].state = LayerStateLayerAnimeAlt;
  LayerTable[LayerCharacterA + n].speed = 0;
}

enum class Run { Animated, Still, AnimatedUncached };

void Compose(benchmark::State& state, Run run) {
  char before[PATH_MAX];
  if (::getcwd(before, sizeof before) == nullptr || ::chdir(SpriteFolder().c_str()) != 0) {
    state.SkipWithError("no sprite folder");
    return;
  }
  {
    bench::SceneSetup setup;
    setup.Busy();
    // The sprite reader's buffer, as the screen set-up makes it.
    PictureReadBuffer.assign(ScreenPictureBytes() + ScreenPictureBytes() / 3 + 10000, 0);
    if (run != Run::Still) {
      DefineAnimation(0);
      DefineAnimation(1);
    }
    FreeLayerAnimationCache();
    bench::MemcpyRatio ratio(state);
    for (auto _ : state) {
      if (run == Run::AnimatedUncached) FreeLayerAnimationCache();
      ComposeSceneFrame();
      benchmark::DoNotOptimize(FrameBuffer.data());
      benchmark::ClobberMemory();
      ratio.Pair();
    }
    ratio.Report();
    FreeLayerAnimationCache();
  }
  if (::chdir(before) != 0) std::abort();
}

void BM_TwoAnimatedLayersFrame(benchmark::State& state) { Compose(state, Run::Animated); }
BENCHMARK(BM_TwoAnimatedLayersFrame)->Unit(benchmark::kMicrosecond);

void BM_TwoStillLayersFrame(benchmark::State& state) { Compose(state, Run::Still); }
BENCHMARK(BM_TwoStillLayersFrame)->Unit(benchmark::kMicrosecond);

void BM_TwoAnimatedLayersFrameDecodingEach(benchmark::State& state) {
  Compose(state, Run::AnimatedUncached);
}
BENCHMARK(BM_TwoAnimatedLayersFrameDecodingEach)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi
