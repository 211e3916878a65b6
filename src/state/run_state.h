// The script's run state that the shell, the input router, the transition
// steppers and the system screens share.
#pragma once

#include <cstdint>

namespace tsumugi {

extern uint8_t ScriptRunning;    // the script may advance
extern int32_t ClickWaitCount;   // clicks still awaited
// Set by the click-wait commands, cleared at the last click.
extern int32_t ClickWaitFlags;
inline constexpr int32_t ClickWaitVoicePlaysOn = 0x1;  // the voice goes on past the last click
extern uint8_t AutoMode;         // the message window's auto toggle
extern uint8_t SkipMode;         // the message window's skip toggle
extern uint32_t AutoWaitStart;   // when auto mode started waiting
extern uint32_t AutoWaitDelay;   // how long it waits before it clicks
// Set by System_Skip: a section the Ctrl fast-forward does not pass over
// silently (its effects and voices still play).
extern uint8_t NoSkipSection;
// The CommandCounter a click wait gives back at its last click (0 none).
extern int32_t ClickWaitResumeCounter;
// While set, the message-window buttons and the voice replay ignore the
// pointer.
extern uint8_t WindowButtonLock;
// Enter acts outside the text modes only after a key went up; a choice
// clears it when it opens under a held Enter.
extern uint8_t EnterKeyReleased;

// The system-script entry the return paths jump to.
extern int32_t ReturnEntry;
// While set, the save command does nothing and the return to the title asks
// the other confirmation.
extern uint8_t SaveMenuClosed;
// Stores ReturnEntry = entry; the label belonged to a window menu this
// program does not have. True.
bool SetReturnMenuItem(const char* label, int32_t entry);

// What the options screen gives back when it closes: kept by the opener.
struct OptionsReturnStateRecord {
  int32_t gameMode;
  int32_t waitLayer;
  uint8_t scriptRunning;
  int32_t historyPosition;
};
extern OptionsReturnStateRecord OptionsReturnState;

// The file number a load fade reads at its end (also the script a return
// fade goes back to).
extern int32_t PendingLoadFile;

// The notice that the skip, auto or message state changed.
inline constexpr int32_t MenuStateSkipOrAuto = 0x800;    // skip or auto toggled
inline constexpr int32_t MenuStateSkipEnded = 0x804;     // the script ended the skip
inline constexpr int32_t MenuStateMessageEnded = 0x54;   // a message ended or a load began
inline constexpr int32_t MenuStateSlotSaved = 0x200;     // a slot was saved
// The main window has no menu bar whose items would follow these states, so
// the notice changes nothing. Always true.
bool RefreshMenuState(int32_t bits);

}  // namespace tsumugi
