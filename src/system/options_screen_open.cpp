// Opening the options screen: the entry a script named, the mode it came
// from, and the page read from the definition archive.
#include <vector>

#include "common/definition_archive.h"
#include "common/missing_file.h"
#include "state/game_mode.h"
#include "system/options_screen.h"

namespace tsumugi {
namespace {

int32_t optionsEntry = 0;
bool optionsEntrySet = false;

}  // namespace

int32_t OptionsSavedMode = 0;

void SetOptionsScreenEntry(int32_t entry) {
  optionsEntry = entry;
  optionsEntrySet = true;
}

bool IsOptionsScreenSet() { return optionsEntrySet; }

bool OpenOptionsScreen() { return LoadOptionsDefinition(optionsEntry); }

bool LoadOptionsDefinition(int32_t entry) {
  OptionsSavedMode = GameMode;
  GameMode = ModeOptions;
  ScreenDefinition page;
  // The caller holds RenderLock: the box waits for the main loop.
  if (!OpenScreenDefinition(entry, page, MissingDefinitionReport::Silent))
    return DeferMissingFileError(MissingDefinitionArchive);
  // The page's controls are placed by the options screen's own commands,
  // which come with its drawing; until then it opens with none.
  return true;
}

}  // namespace tsumugi
