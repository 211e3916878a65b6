// The confirmation box (GameMode 70): what it asks and where it returns, and
// its screen's operations.
#pragma once

#include <cstdint>

#include "screen/layer_table.h"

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

// Where the parts sit: in the artwork (from its top-left corner) and on the
// screen (800x600 positions, kept on the 640x480 screen too, where they
// still fit).
inline constexpr int kConfirmFrameRows = 96;        // art rows 0-95
inline constexpr int kConfirmFrameScreenY = 252;    // screen rows 252-347
inline constexpr int kConfirmQuestionX = 274;
inline constexpr int kConfirmQuestionY = 268;
inline constexpr int kConfirmQuestionWidth = 256;
inline constexpr int kConfirmQuestionHeight = 32;
inline constexpr int kConfirmQuestionArtY = 88;     // + 32 x (kind mod 10)
inline constexpr int kConfirmButtonWidth = 128;
inline constexpr int kConfirmButtonHeight = 24;
inline constexpr int kConfirmButtonArtY = 96;
inline constexpr int kConfirmYesX = 232;
inline constexpr int kConfirmNoX = 440;
inline constexpr int kConfirmButtonY = 305;
// A right click answers no through this point.
inline constexpr int kConfirmCancelX = 441;
inline constexpr int kConfirmCancelY = 306;
// The button centres the Left and Right keys move the pointer to.
inline constexpr int kConfirmYesCentreX = 295;
inline constexpr int kConfirmNoCentreX = 503;
inline constexpr int kConfirmCentreY = 320;

// The art row of the question strip of a kind.
constexpr int ConfirmQuestionArtRow(int32_t kind) {
  const int32_t k = kind % 10;
  return kConfirmQuestionArtY + kConfirmQuestionHeight * (k < 0 ? -k : k);
}

// Compose operation of mode 70 (render thread, under RenderLock): the
// frozen screen with the box, and the highlight of the hovered button.
void DrawConfirmBox();
// Pointer operations of mode 70, in game coordinates. Both true.
bool HoverConfirmBox(int x, int y);
bool ClickConfirmBox(int x, int y);
// The Left and Right keys of mode 70: the pointer to the centre of the yes
// button, or of the no button when `right` is set.
bool MoveCursorToConfirmButton(bool right);
// While on, a return-jump question asks the special menu bar's question.
bool SetSpecialMenubarFlag(bool on);
// The folder the disc-retry question opens again; cut to 259 bytes.
bool RememberDiscFolder(const char* path);

// The yes answer of the open kind. True when the box closed.
bool RunConfirmAction();

}  // namespace tsumugi
