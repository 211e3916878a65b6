// The interpreter over arbitrary script archives: the tokenizer over the raw
// bytes, then up to 64 interpreter calls from the first script (fewer when
// the buffer ends). No read leaves the buffer, every string stays zero-ended,
// the position stays inside the archive and nothing hangs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/loop_flags.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "script/game_reset.h"
#include "script/interpreter.h"
#include "script/scenario_archive.h"
#include "script/tokenizer.h"
#include "shell/screen_buffers.h"
#include "state/game_mode.h"
#include "state/screen_layout.h"
#include "state/script_position.h"

using namespace tsumugi;

namespace {

void CheckArgs(const ScriptCommandArgs& args, const TokenizedCommand& command, size_t size) {
  if (command.end > size) __builtin_trap();
  if (command.complete && command.end >= size) __builtin_trap();
  if (command.nameLength >= kCommandNameSize || args.name[command.nameLength] != 0) __builtin_trap();
  for (const auto& s : args.s)
    if (std::memchr(s, 0, kCommandStringSize) == nullptr) __builtin_trap();
}

void CheckInside() {
  if (ScriptPointer > ScriptArchiveBase().size()) __builtin_trap();
}

// The handlers draw into the screen buffers of start-up.
HeadlessPlatform& FuzzPlatform() {
  static HeadlessPlatform platform;
  static const bool buffers = [] {
    SetPlatform(&platform);
    ScreenWidth = 800;
    ScreenHeight = 600;
    return CreateScreenBuffers();
  }();
  (void)buffers;
  return platform;
}

}  // namespace

// Input: the game mode (one byte), the story flag (one byte: bit 0 runs the
// script from the story archive), then the scrambled archive file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  SetPlatform(&FuzzPlatform());

  // Every command of the raw text through the tokenizer.
  const std::span<const uint8_t> raw(data + 2, size - 2);
  size_t at = 0;
  for (int n = 0; n < 4096; ++n) {
    ScriptCommandArgs args;
    const TokenizedCommand command = TokenizeScriptCommand(raw, at, args);
    CheckArgs(args, command, raw.size());
    if (!command.complete) break;
    if (command.end < at) __builtin_trap();
    at = command.end;
  }

  const int story = data[1] & 1;
  std::vector<uint8_t> file(raw.begin(), raw.end());
  if (!InstallScriptArchive(story != 0, std::move(file))) return 0;
  ResetGameState();
  CallFrame = {};
  QuitFlag = 0;
  GameMode = data[0] % 72;
  SelectScriptArchive(story);
  if (!JumpToScript(0)) return 0;
  for (int step = 0; step < 64; ++step) {
    const StepResult result = ExecuteScriptCommand();
    if (result < StepStop || result > StepClick) __builtin_trap();
    CheckInside();
    if (ScriptPointer >= ScriptArchiveBase().size()) break;
  }
  FreeScriptArchives();
  return 0;
}
