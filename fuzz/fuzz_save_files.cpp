// Both save readers over arbitrary bytes: no read leaves the file, and a file
// that is refused leaves every record a load restores as it was.
//
// The readers take their files from the current folder: the fuzzer works in
// a temporary folder of its own, so its corpus is given by an absolute path
// (as scripts/fuzz gives it).
//
// Input: one selector byte (bit 0: the slot layout; bit 1: the bytes are cut
// or padded with zeros to the layout's size, so that the checks after the
// size are reached), then the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/kit.h"
#include "kit/script_archive.h"
#include "kit/scripted_glyphs.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "save_fuzz_game.h"
#include "screen/buffers.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "script/scenario_archive.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "support/save_fingerprint.h"
#include "system/save_files.h"

using namespace tsumugi;

namespace {

HeadlessPlatform& FuzzPlatform() {
  static HeadlessPlatform platform;
  static const bool ready = [] {
    SetPlatform(&platform);
    char folder[] = "/tmp/fuzz-saves-XXXXXX";
    if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) std::abort();
    MakeGameDirectory("data");
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateScreenBuffers();
    SetTextLayoutMetrics(true);
    UseTextGlyphSource(
        std::make_unique<kit::ScriptedGlyphSource>(24, kit::BlockGlyph(24, 24, 24, 16)));
    InstallScriptArchive(true, kit::BuildScriptArchiveUtf8(fuzz::SaveFuzzStory()));
    InstallScriptArchive(false, kit::BuildScriptArchiveUtf8({"%Game_END(0);"}));
    return true;
  }();
  (void)ready;
  return platform;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  HeadlessPlatform& platform = FuzzPlatform();
  platform.boxes.clear();
  QuitFlag = 0;
  const bool slot = (data[0] & 1) != 0;
  std::vector<uint8_t> file(data + 1, data + size);
  if ((data[0] & 2) != 0) file.resize(slot ? kSlotSaveBytes : kShortSaveBytes, 0);
  const std::string path = slot ? "data/save07.pkd" : "data/save99.pkd";
  if (!kit::WriteFile(path, file)) std::abort();

  const std::vector<uint8_t> before = test::SaveFingerprint();
  const bool loaded = slot ? ReadSlotSave(7) : ReadShortSave(kQuickSaveFile);
  const size_t expectedSize = slot ? kSlotSaveBytes : kShortSaveBytes;
  if (loaded && file.size() != expectedSize) __builtin_trap();
  if (!loaded && test::SaveFingerprint() != before) __builtin_trap();
  if (loaded) {
    // What was restored stays inside its tables and buffers.
    if (ScriptPointer > ScriptArchiveBase().size()) __builtin_trap();
    if (std::memchr(ScriptTitle, 0, sizeof ScriptTitle) == nullptr) __builtin_trap();
    if (MessageIndex < 0 || MessageIndex >= kReadTextMessages) __builtin_trap();
  }
  return 0;
}
