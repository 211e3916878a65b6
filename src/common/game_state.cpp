/*
 * Defines the shared globals; the loop starts active, with rendering off and no quit pending.
 */
#include "common/game_state.h"

namespace tsumugi {

int32_t GameMode = ModeScriptOnly;
int32_t SavedGameMode = 0;
std::atomic<int32_t> RunState{1};
std::atomic<uint8_t> RenderEnabled{0};
std::atomic<int32_t> QuitFlag{0};
uint8_t Direct3DFlag = 0;
RenderLockType RenderLock;

}  // namespace tsumugi
