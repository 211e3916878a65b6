// Opening the save screen: its page read from the definition archive (the
// background and the sheet decoded), the 14 slot files' dates and titles
// read and drawn into the label sheet, then the pointer on a used slot: its
// date label and thumbnail, and one composed frame. In milliseconds, and
// against a plain memcpy of one frame (x_memcpy, frame_baseline.h). The game
// folder is a temporary folder on the file system of /tmp.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_baseline.h"
#include "kit/archive.h"
#include "kit/definition_archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "kit/save.h"
#include "platform/files.h"
#include "platform/glyph_source_font.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/buffers.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "state/game_mode.h"
#include "state/screen_layout.h"
#include "system/save_screen.h"

namespace tsumugi {
namespace {

constexpr int kSlots = 14;

// Row k sits at y 64 + 34 * k, so slot 0 is at 64 and slot 13, the last, at 506.
std::string Page() {
  std::string text = "%SetSaveSysState(5,1,0,0,800,600,0,0,0);";
  for (int k = 0; k < kSlots; ++k)
    text += "%SetLoadMenu(60," + std::to_string(64 + 34 * k) + "," + std::to_string(k) + "," +
            std::to_string(k) + ");";
  return text + "%ChangeMode(1,560,20,104,24,120,80);%CloseSaveSystem(680,20,104,24,120,144);"
                "%SetObject(60,12,160,32,0,0,0);$";
}

// Splits the set-up in two: the static initialiser builds the game folder once per process, and
// the lines after it run on every call, because the benchmark library may enter the benchmark
// function several times. Returns false when the folder, the font or the screen entries are not
// available.
bool PrepareScreenGame() {
  static HeadlessPlatform platform;
  static const std::string folder = [] {
    SetPlatform(&platform);
    // A writable array, since mkdtemp replaces the X's in place and chdir then needs the finished
    // name.
    char name[] = "/tmp/bench-save-screen-XXXXXX";
    if (::mkdtemp(name) == nullptr || ::chdir(name) != 0) std::abort();
    MakeGameDirectory("data");
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateScreenBuffers();
    SetTextLayoutMetrics(true);
    // Six items so that number 5, the first argument of SetSaveSysState in Page(), exists and
    // holds the gradient; items 0 to 4 are plain fillers.
    std::vector<kit::Bytes> backgrounds(6, kit::EncodeRle24(kit::Picture(800, 600)));
    backgrounds[5] = kit::EncodeRle24(kit::Gradient(800, 600, {20, 30, 60}, {60, 70, 120},
                                                    kit::GradientDirection::TopToBottom, 24));
    kit::WriteFile("Data00.pkd", kit::BuildArchive(backgrounds, kit::OffsetBase::AfterIndex));
    kit::Picture sheet(800, 600, {}, 0);
    kit::FillRect(sheet, 0, 0, 224, 168, {60, 64, 110});
    kit::FillRect(sheet, 240, 520, 440, 32, {126, 82, 74});
    kit::FillRect(sheet, 640, 584, 160, 16, {230, 239, 244});
    kit::WriteFile("data01.pkd", kit::BuildArchive({kit::EncodeRle32(kit::Picture(8, 8)),
                                                    kit::EncodeRle32(sheet)},
                                                   kit::OffsetBase::FileStart));
    kit::WriteFile("data06.pkd", kit::BuildDefinitionArchive({Page()}));
    kit::SaveFields fields;
    fields.title = kit::SaveText<48>(kit::ToCp932("夕暮れの丘、二人の約束"));
    const kit::Bytes thumbnail(kit::kSaveThumbnailFileBytes, 90);
    // Writes save00.pkd to save13.pkd, one file for each row of the page, all with the same title,
    // date and thumbnail.
    for (int file = 0; file < kSlots; ++file) {
      char path[32];
      std::snprintf(path, sizeof path, "data/save%02d.pkd", file);
      kit::WriteFile(path, kit::BuildSlotSave(fields, {2026, 3, 6, 7, 9, 5, 4, 0}, thumbnail));
    }
    // Kept for the chdir of later calls; an empty string marks a failed getcwd and is turned into
    // false below.
    char cwd[4096];
    return std::string(::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "");
  }();
  // Set again on each call because other scenes, such as SceneSetup, reset the platform to null
  // when they end.
  SetPlatform(&platform);
  if (folder.empty() || ::chdir(folder.c_str()) != 0) return false;
  // The face is looked up once, but the font is opened on every call: its ownership passes to the
  // text renderer, and the benchmark ends with FreeTextFont.
  static const FontFace face = FindJapaneseGothicFace("ＭＳ ゴシック");
  auto font = FontGlyphSource::Open(face, 32);
  if (font == nullptr) return false;
  UseTextGlyphSource(std::move(font));
  SetTextLayoutMetrics(true);
  return SetSaveScreenEntries(0, 0);
}

void BM_OpenSaveScreen(benchmark::State& state) {
  if (!PrepareScreenGame()) {
    state.SkipWithError("no game folder or no Japanese Gothic font");
    return;
  }
  // Built after the preparation, because its constructor starts the clock that Report() reads.
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    if (!LoadSaveScreenDefinition(0, ModeText, false)) state.SkipWithError("no page");
    GameMode = ModeSaveScreen;
    // y 74 falls in the first row, which starts at 64 with the next at 98, so the pointer is on
    // slot 0, whose file exists.
    HoverSaveScreen(100, 64 + 10);
    DrawSaveScreen();
    benchmark::ClobberMemory();
    ratio.Pair();
  }
  // Comes before FreeTextFont so that releasing the font does not count in the measured time.
  ratio.Report();
  FreeTextFont();
}
BENCHMARK(BM_OpenSaveScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsumugi
