// The confirmation box's state (GameMode 70): what it asks and where it
// returns.
#pragma once

#include <cstdint>

#include "state/layers.h"

namespace tsumugi {

// ConfirmKind values.
inline constexpr int32_t ConfirmReturnToTitle = 1;
inline constexpr int32_t ConfirmQuitGame = 2;
inline constexpr int32_t ConfirmLoadListItem = 4;
inline constexpr int32_t ConfirmReturnToTitleAlt = 5;
inline constexpr int32_t ConfirmDiscRetry = 6;
inline constexpr int32_t ConfirmReturnToTitleSpecial = 7;
inline constexpr int32_t ConfirmSaveSlot = 13;
inline constexpr int32_t ConfirmLoadSlot = 14;
inline constexpr int32_t ConfirmQuickLoad = 24;

inline constexpr int kDiscFolderBytes = 260;

struct ConfirmBoxStateRecord {
  int32_t kind;        // 0 none
  int32_t value;
  int32_t returnMode;  // the GameMode the box (and the chart over the game) returns to
  LayerRecord savedHighlight;
  int32_t hoveredButton;  // 0 yes, 1 no, -1 none
  uint8_t movieStopped;
  uint8_t specialMenubar;
  char discFolder[kDiscFolderBytes];
  // returnMode as it was before the box opened: the chart keeps its own
  // saved mode there, and the box gives it back when it closes.
  int32_t outerReturnMode;
};
extern ConfirmBoxStateRecord ConfirmBoxState;

// Hovered button values.
inline constexpr int32_t ConfirmYes = 0;
inline constexpr int32_t ConfirmNo = 1;
inline constexpr int32_t ConfirmNone = -1;

}  // namespace tsumugi
