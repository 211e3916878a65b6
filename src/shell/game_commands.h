// The numbered game commands and the in-window history view's position.
#pragma once

#include <cstdint>

namespace tsumugi {

// The MessageHistory record the message window shows (0 the live message).
extern int32_t HistoryPosition;

void ResetHistoryPosition();
int32_t GetHistoryPosition();
void SetHistoryPosition(int32_t n);

// The system-script entry the return paths jump to.
extern int32_t ReturnEntry;
// While set, the save command does nothing and the return to the title asks
// the other confirmation.
extern uint8_t SaveMenuClosed;
// Stores ReturnEntry = entry; the label belonged to a window menu this
// program does not have. True.
bool SetReturnMenuItem(const char* label, int32_t entry);

// GameCommand identifiers.
inline constexpr int32_t CommandHistoryBack = 40001;
inline constexpr int32_t CommandHistoryForward = 40002;
inline constexpr int32_t CommandReturnToTitle = 40048;
inline constexpr int32_t CommandQuitGame = 40049;
inline constexpr int32_t CommandOptions = 40062;
inline constexpr int32_t CommandSaveScreen = 40066;
inline constexpr int32_t CommandLoadScreen = 40067;

// Runs one game command of the main window; false when the current state
// refuses it.
bool RunGameCommand(int32_t id);
// Replays the voice of the history record the window shows. True.
bool ReplayHistoryVoice();

}  // namespace tsumugi
