// The confirmation box (GameMode 70): where its parts sit and its screen's
// operations (what it asks and where it returns: state/confirm_box.h).
#pragma once

#include <cstdint>

#include "state/confirm_box.h"

namespace tsumugi {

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
