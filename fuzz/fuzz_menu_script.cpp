// The definition reader and the menu scripts over arbitrary definition
// archives: the index and offsets never lead outside the file, both readers
// of the language stop at its end with their names and slots in bounds, and
// a menu script runs to its end (any nesting of If blocks included) without
// reading or writing outside a table or a picture.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/loop_flags.h"
#include "kit/scripted_glyphs.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "shell/screen_buffers.h"
#include "state/menus.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/menu_scripts.h"

using namespace tsumugi;

namespace {

// The keywords draw into the screen buffers of start-up and the label sheet.
HeadlessPlatform& FuzzPlatform() {
  static HeadlessPlatform platform;
  static const bool ready = [] {
    SetPlatform(&platform);
    ScreenWidth = 800;
    ScreenHeight = 600;
    SetTextLayoutMetrics(true);
    UseTextGlyphSource(
        std::make_unique<kit::ScriptedGlyphSource>(32, kit::BlockGlyph(16, 16, 32, 16)));
    return CreateScreenBuffers();
  }();
  (void)ready;
  return platform;
}

void CheckCommand(const DefinitionCommand& command, size_t at, size_t size) {
  if (at > size) __builtin_trap();
  if (command.nameLength >= kDefinitionNameBytes || command.name[command.nameLength] != 0)
    __builtin_trap();
}

// Every command of the entry through a reader, up to its end.
void ReadAll(std::span<const uint8_t> text, size_t at, int slots, DefinitionNameEnd nameEnd) {
  DefinitionCommand command;
  for (;;) {
    const size_t before = at;
    const DefinitionStep step = ReadDefinitionCommand(text, at, slots, nameEnd, command);
    CheckCommand(command, at, text.size());
    if (step == DefinitionStep::End) return;
    if (at <= before) __builtin_trap();  // every command moves the reader on
  }
}

}  // namespace

// Input: the entry, the channel, the effect switch and four bytes for the
// game variables the conditions read, then the archive file as stored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7) return 0;
  HeadlessPlatform& platform = FuzzPlatform();
  SetPlatform(&platform);
  QuitFlag = 0;
  const int32_t entry = static_cast<int8_t>(data[0]);
  const int32_t channel = data[1] % 8;
  UserSettings.EffectFlag = data[2] & 1;
  std::memset(GameFlags, 0, sizeof GameFlags);
  std::memset(GameCounters, 0, sizeof GameCounters);
  std::memset(OmakeTable, 0, sizeof OmakeTable);
  GameFlags[data[3] % kGameFlagCount] = 1;
  GameCounters[data[4] % kGameCounterCount] = data[5];
  OmakeTable[data[6] % kOmakeRows][data[6]] = 1;
  LongCounters[data[5] % kLongCounterCount] = -static_cast<int32_t>(data[4]);
  const std::vector<uint8_t> file(data + 7, data + size);

  ScreenDefinition definition;
  OpenScreenDefinitionBytes(file, entry, definition);
  if (definition.buffer.size() != file.size() || definition.position > file.size())
    __builtin_trap();
  ReadAll(definition.bytes(), definition.position, 16, DefinitionNameEnd::Paren);
  ReadAll(definition.bytes(), definition.position, 20, DefinitionNameEnd::ParenOrSemicolon);
  int8_t cells[64];
  ReadDefinitionQuotedList(definition.bytes(), definition.position, cells);

  if (!RunMenuScriptDefinition(definition, channel)) __builtin_trap();
  if (!definition.buffer.empty()) __builtin_trap();  // released at the script's end
  for (int i = 0; i < kMenuRollAnimeRecords; ++i) {
    const LayoutRecord& r = MenuRollAnime(i);
    if ((r.enabled == MenuRollAnimeRoll || r.enabled == MenuRollAnimeSelect) && r.w9 < 1)
      __builtin_trap();
  }
  std::memset(MenuSlot, 0, sizeof MenuSlot);
  std::memset(MenuObject, 0, sizeof MenuObject);
  std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
  platform.boxes.clear();
  return 0;
}
