// The branches of the pointer input, one file per group of modes. Every
// routine here gets the point in game coordinates.
#pragma once

#include <cstdint>

#include "state/layers.h"
#include "state/window_layout.h"

namespace tsumugi::pointer {

// The message-window records of the LayerTable beside the strip (16).
inline constexpr int kButtonHighlight = 17;  // hover highlight, also the skip indicator
inline constexpr int kChartButton = 18;
inline constexpr int kQuickButtons = 25;
inline constexpr int kQuickSaveMark = 26;

// Edges included.
inline bool Contains(const LayoutRecord& r, int px, int py) {
  return r.x <= px && px <= r.x + r.width && r.y <= py && py <= r.y + r.height;
}
inline bool Contains(const LayerRecord& r, int px, int py) {
  return r.x <= px && px <= r.x + r.width && r.y <= py && py <= r.y + r.height;
}

inline bool ButtonsShown() { return LayerTable[LayerWindowButtons].state != 0; }
inline int32_t StripKind() { return LayerTable[LayerWindowButtons].imageId; }
inline bool QuickButtonsExist() { return LayerTable[kQuickButtons].state != 0; }
inline bool WindowShown() { return LayerTable[LayerMessageWindow].state != 0; }
inline bool IsChoiceMode(int32_t mode) {
  return (mode >= 9 && mode <= 11) || mode == 28 || (mode >= 33 && mode <= 35);
}

// The current message is unread and only read text may be skipped.
bool SkipHeldBackByUnreadText();

// The message-window buttons: record `index` of the WindowLayoutTable
// enabled and under the point.
const LayoutRecord& Button(int index);
bool Hit(int index, int px, int py);
// The history record the window shows has a voice.
bool ShownRecordHasVoice();
// The button highlight (record 17) over `r` with the given source.
void ShowHighlight(const LayoutRecord& r, int32_t srcX, int32_t srcY);
void ShowChartHighlight();
bool ChartButtonHit(int px, int py);
bool ModeFlagButtonHit(int px, int py);
// The route chart opens over the game behind a fade of `fadeSpeed`.
void OpenRouteChart(int32_t fadeSpeed);
// The message window hidden until a click; the mode kept to return to.
void HideWindow();

// Modes 0, 1 and 22.
void TextHover(int px, int py);
// The highlight of the message-window button under the point; the buttons
// other than VOICE need `waiting`; ERASE is tested before VOICE when
// `eraseFirst`.
void WindowButtonHover(int px, int py, bool waiting, bool eraseFirst);
void TextClick(int px, int py);
// Modes 0, 1, 12 and 13; false when it only ended auto or skip mode.
bool TextCancel();
// Modes 9-11, 28 and 33-35.
void ChoiceCancel();
// The end of a text click wait: the message archived, the script resumed.
void FinishTextClickWait();

// Mode 6.
void HistoryViewHover(int px, int py);
void HistoryViewClick(int px, int py, bool right);
// Mode 8.
void LoadingClick();
// Modes 12 and 13.
void PanelHover(int px, int py);
void PanelClick(int px, int py);
// Mode 21.
void TelopClick();
// Mode 23.
void ViewerClick();
void ViewerLeave();
// Mode 24.
void WaitClick(bool right);
// Mode 25.
void MovieWaitClick();
// Mode 27.
void TimedWaitClick();

}  // namespace tsumugi::pointer
