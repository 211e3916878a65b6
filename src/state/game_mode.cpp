/*
 * Storage for the mode state; GameMode needs its explicit start value because zero means ModeText.
 */
#include "state/game_mode.h"

namespace tsumugi {

int32_t GameMode = ModeScriptOnly;
int32_t SavedGameMode = 0;
uint8_t Direct3DFlag = 0;

}  // namespace tsumugi
