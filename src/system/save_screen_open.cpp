// Which pages the save and load screens open with and where they return.
#include <vector>

#include "common/definition_archive.h"
#include "common/missing_file.h"
#include "state/game_mode.h"
#include "system/save_screen.h"

namespace tsumugi {
namespace {

int32_t saveEntry = 0;
int32_t loadEntry = 0;
int32_t returnMode = 0;

bool IsReturnMode(int32_t mode) {
  return mode < ModeOptions || mode == ModeChart || mode == ModeCustomSelect ||
         mode == ModeCustomMenu || mode == ModeRChart;
}

}  // namespace

// The slot label and date sheets are made with the screens that draw into
// them.
bool SetSaveScreenEntries(int32_t save, int32_t load) {
  saveEntry = save;
  loadEntry = load;
  return true;
}

int32_t GetSaveScreenEntry() { return saveEntry; }
int32_t GetLoadScreenEntry() { return loadEntry; }
int32_t GetSaveScreenReturnMode() { return returnMode; }

bool LoadSaveScreenDefinition(int32_t entry, int32_t mode, bool deferred) {
  if (IsReturnMode(mode)) returnMode = mode;
  ScreenDefinition page;
  if (!OpenScreenDefinition(entry, page, MissingDefinitionReport::Silent))
    return ReportMissingFile(MissingDefinitionArchive, deferred);
  // The page's slots and buttons are read by the screens' own keywords,
  // which come with their drawing; until then the page shows none.
  return true;
}

}  // namespace tsumugi
