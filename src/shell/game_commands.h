// The numbered game commands of the main window.
#pragma once

#include <cstdint>

namespace tsumugi {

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
