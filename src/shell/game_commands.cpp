/*
 * Keeps one shared history position as given; ReplayHistoryVoice checks its range before use.
 */
#include "shell/game_commands.h"

namespace tsumugi {

int32_t HistoryPosition = 0;

void ResetHistoryPosition() { HistoryPosition = 0; }
int32_t GetHistoryPosition() { return HistoryPosition; }
void SetHistoryPosition(int32_t n) { HistoryPosition = n; }

}  // namespace tsumugi
