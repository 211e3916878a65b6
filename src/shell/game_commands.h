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

}  // namespace tsumugi
