// Which command runs, and the two that ask first.
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "system/confirm_box_open.h"
#include "system/game_commands.h"
#include "system/game_commands_internal.h"

namespace tsumugi {
namespace {

bool ReturnToTitle() {
  if (GameMode == ModeTempMovie) return true;
  const bool onSavePages = GameMode == ModeSaveScreen || GameMode == ModeLoadScreen;
  // A running fade would be cut by the question's frozen screen.
  if (!onSavePages && WaitLayer != 0) return false;
  // The box turns the other question into the special one while the
  // special menu bar is up.
  OpenConfirmBox(SaveMenuClosed != 0 ? ConfirmReturnToTitleAlt : ConfirmReturnToTitle, 0);
  return true;
}

}  // namespace

bool RunGameCommand(int32_t id) {
  switch (id) {
    case CommandHistoryBack:
      return game_commands::HistoryBack();
    case CommandHistoryForward:
      return game_commands::HistoryForward();
    case CommandReturnToTitle:
      return ReturnToTitle();
    case CommandQuitGame:
      OpenConfirmBox(ConfirmQuitGame, 0);
      return true;
    case CommandOptions:
      return game_commands::OpenOptions();
    case CommandSaveScreen:
      return game_commands::OpenSavePage(true);
    case CommandLoadScreen:
      return game_commands::OpenSavePage(false);
    default:
      // No window menu or accelerator sends any other number.
      return true;
  }
}

}  // namespace tsumugi
