// The interpreter's run state that the shell, the input router and the
// transition steppers share.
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

// The panel backgrounds of SetButton: 8 entries of a picture number, a flag
// byte and three zero bytes (kept in saved games).
struct ScriptButtonEntry {
  int32_t picture;
  uint8_t flag;
  uint8_t pad[3];
};
static_assert(sizeof(ScriptButtonEntry) == 8);
inline constexpr int kScriptButtonEntries = 8;
extern ScriptButtonEntry ScriptButtonTable[kScriptButtonEntries];

}  // namespace tsumugi
