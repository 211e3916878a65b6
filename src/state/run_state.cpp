/*
 * Defines the script's run flags and counters as shared globals. Both functions return true
 * whatever they are given.
 */
#include "state/run_state.h"

namespace tsumugi {

uint8_t ScriptRunning = 0;
int32_t ClickWaitCount = 0;
int32_t ClickWaitFlags = 0;
uint8_t AutoMode = 0;
uint8_t SkipMode = 0;
uint32_t AutoWaitStart = 0;
uint32_t AutoWaitDelay = 0;
uint8_t NoSkipSection = 0;
int32_t ClickWaitResumeCounter = 0;
uint8_t WindowButtonLock = 0;
// Starts at 1, unlike the other flags, so that Enter can act before any key has gone up.
uint8_t EnterKeyReleased = 1;
int32_t ReturnEntry = 0;
uint8_t SaveMenuClosed = 0;
int32_t PendingLoadFile = 0;
OptionsReturnStateRecord OptionsReturnState{};

bool SetReturnMenuItem(const char* /*label*/, int32_t entry) {
  ReturnEntry = entry;
  return true;
}

bool RefreshMenuState(int32_t) { return true; }

}  // namespace tsumugi
