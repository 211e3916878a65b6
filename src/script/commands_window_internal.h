// Pieces shared by the files of the message-window commands.
#pragma once

#include <cstdint>

namespace tsumugi::window {

// LayerWindowButtons records of the LayerTable.
inline constexpr int kStripRecord = 16;
inline constexpr int kKind20Piece = 18;
inline constexpr int kQuickSaveNotice = 25;
inline constexpr int kQuickSaveFlash = 26;
inline constexpr int32_t kClickIconHeight = 24;

// Starts the window's fade in at `speedArgument` (not 0): the script waits
// on the window layer.
void StartWindowFadeIn(int32_t speedArgument);
// The window layer shown at once.
void ShowWindowAtOnce();

}  // namespace tsumugi::window
