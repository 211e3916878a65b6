// One composed 800x600 scene frame against a plain memcpy of one frame: a
// busy scene (background, two masked characters, the message window with a
// full message of 78 glyphs, the name window and a running screen fade) and
// a plain text scene (background, window, text).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "frame_baseline.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/buffers.h"
#include "screen/compositor.h"
#include "screen/layer_table.h"
#include "shell/system_ini.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

void Fill(std::vector<uint8_t>& buffer, size_t bytes, uint32_t seed) {
  buffer.resize(bytes);
  uint32_t v = seed * 2654435761u + 1;
  for (uint8_t& b : buffer) {
    v = v * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(v >> 24);
  }
}

// Masks with soft edges: mostly opaque or clear, some in between.
void FillMask(std::vector<uint8_t>& buffer, size_t bytes, uint32_t seed) {
  Fill(buffer, bytes, seed);
  for (size_t p = 0; p + 2 < bytes; p += 3) {
    const uint8_t v = buffer[p];
    const uint8_t a = v < 96 ? 0 : v < 224 ? 255 : static_cast<uint8_t>(v);
    buffer[p] = buffer[p + 1] = buffer[p + 2] = a;
  }
}

class SceneSetup {
 public:
  SceneSetup() {
    SetPlatform(&platform_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    MessageWindowHeight = 166;
    MessageTextX = 101;
    MessageTextY = 88;
    TextPitch = 24;
    TextSheetCell = 32;
    TextGlyphRows = 32;
    TextLineGap = 0;
    const size_t picture = PictureBufferBytes();
    uint32_t seed = 1;
    for (PictureBuffer* p : {&FrameBuffer, &BackgroundPicture, &TransitionPicture, &PartsSheet,
                             &LayerPictureA, &LayerPictureB, &NameSheet})
      Fill(*p, picture, seed++);
    for (PictureBuffer* m : {&PartsSheetMask, &LayerPictureAMask, &LayerPictureBMask,
                             &NameSheetMask})
      FillMask(*m, picture, seed++);
    FillMask(TransitionMask, ScreenPictureBytes() + ScreenPictureBytes() / 3 + 10000, seed++);
    Fill(TextSheetColor, kTextSheetBytes, seed++);
    FillMask(TextSheetGlyphs, kTextSheetBytes, seed++);
    SetUserWindowColor(0, 0, 0, 180);
    UserSettings.FontShadow = 1;
  }
  ~SceneSetup() { SetPlatform(nullptr); }

  void PlainText() {
    ClearLayerTable();
    LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 5, 1, 0};
    LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 166, 255, 0, 1, 0};
    LayerTable[LayerMessageText] = {101, 88, 0, 0, 0, 78, 255, 0, 1, 78};
  }

  void Busy() {
    PlainText();
    LayerTable[LayerCharacterA] = {0, 0, 0, 0, 400, 600, 255, 1, 1, 0};
    LayerTable[LayerCharacterB] = {400, 0, 400, 0, 400, 600, 200, 2, 2, 2800};
    LayerTable[LayerNameWindow] = {9, 435, 136, 0, 136, 34, 255, 1, 1, 255};
    LayerTable[LayerScreenFade] = {0, 0, 0, 0, 0, 0, 128, 0, 2, 1593};
  }

 private:
  HeadlessPlatform platform_;
};

void RunScene(benchmark::State& state, bool busy) {
  SceneSetup scene;
  if (busy)
    scene.Busy();
  else
    scene.PlainText();
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    ComposeSceneFrame();
    benchmark::DoNotOptimize(FrameBuffer.data());
    benchmark::ClobberMemory();
  }
  ratio.Report();
}

void BM_ComposeBusyScene(benchmark::State& state) { RunScene(state, true); }
BENCHMARK(BM_ComposeBusyScene)->Unit(benchmark::kMicrosecond);

void BM_ComposePlainTextScene(benchmark::State& state) { RunScene(state, false); }
BENCHMARK(BM_ComposePlainTextScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsumugi
