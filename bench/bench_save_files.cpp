// A slot save (the state, the composed screen's snapshot and thumbnail, the
// atomic write with its flushes; and the same without the file) and a slot
// load (the whole file read, checked and restored
// with its pictures decoded) of a busy 800x600 scene, in milliseconds, and
// against a plain memcpy of one frame (x_memcpy, frame_baseline.h). The game
// folder is a temporary folder on the file system of /tmp.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "frame_baseline.h"
#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "kit/script_archive.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/buffers.h"
#include "screen/picture_archives.h"
#include "script/scenario_archive.h"
#include "script/window_layout.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "system/save_files.h"

namespace tsumugi {
namespace {

constexpr int kSlot = 1;

void PrepareGame() {
  static HeadlessPlatform platform;
  static const bool ready = [] {
    SetPlatform(&platform);
    char folder[] = "/tmp/bench-saves-XXXXXX";
    if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) std::abort();
    MakeGameDirectory("data");
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateScreenBuffers();
    std::vector<kit::Bytes> backgrounds;
    for (int n = 0; n < 4; ++n)
      backgrounds.push_back(kit::EncodeRle24(kit::Gradient(
          800, 600, {10, 20, 30}, {200, 180, 160}, kit::GradientDirection::Diagonal, 64)));
    kit::WriteFile("Data00.pkd", kit::BuildArchive(backgrounds, kit::OffsetBase::AfterIndex));
    std::vector<kit::Bytes> sprites;
    for (int n = 0; n < 4; ++n) {
      kit::Picture sprite = kit::Gradient(800, 600, {0, 0, 0}, {255, 255, 255},
                                          kit::GradientDirection::LeftToRight, 32);
      kit::FillAlpha(sprite, 0);
      kit::FillCircle(sprite, 200 + 100 * n, 300, 180, {90, 60, 30});
      sprites.push_back(kit::EncodeRle32(sprite));
    }
    kit::WriteFile("data01.pkd", kit::BuildArchive(sprites, kit::OffsetBase::FileStart));
    std::vector<std::string> story(4, "%Game_END(0);");
    story[2] = "%SetMessage(255,255,255,0,0,\"abc\");%MoveAll(1,0);%SetFlag(1);";
    InstallScriptArchive(true, kit::BuildScriptArchiveUtf8(story));
    InstallScriptArchive(false, kit::BuildScriptArchiveUtf8({"%Game_END(0);"}));

    // The scene: background, interface sheet, both characters, the window.
    GameMode = ModeText;
    CurrentScriptNumber = 2;
    CommandCounter = 2;
    LayerTable[LayerBackground] = {0, 0, 0, 0, 800, 600, 255, 3, LayerStateShown, 0};
    LayerTable[LayerSecondBackground].imageId = 1;
    LayerTable[LayerCharacterA] = {0, 0, 0, 0, 800, 600, 255, 2, LayerStateShown, 0};
    LayerTable[LayerCharacterB] = {0, 0, 0, 0, 800, 600, 255, 3, LayerStateShown, 0};
    LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 166, 255, 0, LayerStateShown, 0};
    LoadFullScreenPicture(BackgroundPicture, 0, 3);
    LoadSpritePicture(1, PartsSheet, PartsSheetMask, 800, 600);
    LoadSpritePicture(2, LayerPictureA, LayerPictureAMask, 800, 600);
    LoadSpritePicture(3, LayerPictureB, LayerPictureBMask, 800, 600);
    SetDefaultWindowLayout();
    SetWindowButtonStrip(10, 0);
    for (int i = 0; i < kMenuTableSize; ++i) MenuSlot[i].x = i;
    return WriteSlotSave(kSlot);
  }();
  if (!ready) std::abort();
}

void BM_SlotSave(benchmark::State& state) {
  PrepareGame();
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    if (!WriteSlotSave(kSlot)) state.SkipWithError("the save was not written");
    ratio.Pair();
  }
  ratio.Report();
}
BENCHMARK(BM_SlotSave)->Unit(benchmark::kMillisecond);

// The same save without the file: what the save costs before the write and
// its two flushes to the disk.
void BM_SlotSaveBytes(benchmark::State& state) {
  PrepareGame();
  std::vector<uint8_t> file(kSlotSaveBytes);
  const std::span<uint8_t> bytes(file);
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    EncodeSaveStateBlock(CaptureSaveGame().state, bytes.first<kSaveStateBlockBytes>());
    WriteSaveSnapshot(
        bytes.subspan(kSlotTimestampAt).first<kSaveTimestampBytes + kSaveThumbnailBytes>());
    EncodeSaveTrailer(CaptureSaveGame().trailer,
                      bytes.subspan(kSlotTrailerAt).first<kSaveTrailerBytes>());
    benchmark::DoNotOptimize(file.data());
    ratio.Pair();
  }
  ratio.Report();
}
BENCHMARK(BM_SlotSaveBytes)->Unit(benchmark::kMillisecond);

void BM_SlotLoad(benchmark::State& state) {
  PrepareGame();
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    if (!ReadSlotSave(kSlot)) state.SkipWithError("the save was not read");
    ratio.Pair();
  }
  ratio.Report();
}
BENCHMARK(BM_SlotLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsumugi
