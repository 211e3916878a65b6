// The numbered game commands that the message-window buttons, the wheel,
// the paging keys, the system screens and the scripts share.
#pragma once

#include <cstdint>

#include "media/voice_replay.h"

namespace tsumugi {

// GameCommand identifiers.
inline constexpr int32_t CommandHistoryBack = 40001;
inline constexpr int32_t CommandHistoryForward = 40002;
inline constexpr int32_t CommandReturnToTitle = 40048;
inline constexpr int32_t CommandQuitGame = 40049;
inline constexpr int32_t CommandOptions = 40062;
inline constexpr int32_t CommandSaveScreen = 40066;
inline constexpr int32_t CommandLoadScreen = 40067;

// Runs one game command; false when the current state refuses it (only some
// refusals say so: most return true and do nothing). Main thread.
bool RunGameCommand(int32_t id);

}  // namespace tsumugi
