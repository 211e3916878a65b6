// Opening the options screen: the entry a script named, the mode it came
// from, the tables cleared, and the page's commands run in order.
#include <cstring>
#include <string_view>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/missing_file.h"
#include "common/render_lock.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "system/options_screen.h"
#include "system/options_screen_commands.h"
#include "system/options_screen_internal.h"

namespace tsumugi {
namespace {

int32_t optionsEntry = 0;
bool optionsEntrySet = false;

// What an opening clears; the size rows, the sub-pop-ups and the voice
// panel's level rows keep what an earlier opening put there.
void ClearOpeningTables() {
  OptionsControls.fill({});
  OptionsVoiceSelect.fill({});
  OptionsPopUps.fill({});
  OptionsPopUpDefined.fill(false);
  OptionsHoverRecord().value = -1;
  OptionsSizeHover.row = -1;
  OptionsSizeHover.shown = false;
  OptionsDragLock = 0;
}

}  // namespace

int32_t OptionsSavedMode = 0;

void SetOptionsScreenEntry(int32_t entry) {
  optionsEntry = entry;
  optionsEntrySet = true;
}

bool IsOptionsScreenSet() { return optionsEntrySet; }

bool OpenOptionsScreen() { return LoadOptionsDefinition(optionsEntry); }

bool LoadOptionsDefinition(int32_t entry) {
  RenderLockGuard lock(RenderLock);
  OptionsSavedMode = GameMode;
  GameMode = ModeOptions;
  ClearOpeningTables();
  ScreenDefinition page;
  // The caller holds RenderLock: the box waits for the main loop.
  if (!OpenScreenDefinition(entry, page, MissingDefinitionReport::Silent))
    return DeferMissingFileError(MissingDefinitionArchive);
  DefinitionCommand command;
  while (NextDefinitionCommand(page, kOptionsDefinitionSlots, command) ==
         DefinitionStep::Command)
    RunOptionsCommand(command.Name(), command.args);
  return true;
}

}  // namespace tsumugi
