// The screen size, fixed at start-up by System.ini (800x600 or 640x480), and
// the layout values that follow from it. Every picture copy and blend covers
// the screen size.
#pragma once

#include <cstdint>

namespace tsumugi {

extern int32_t ScreenWidth;   // 800 or 640
extern int32_t ScreenHeight;  // 600 or 480
int GetScreenWidth();
int GetScreenHeight();

// Layout values set from the screen width.
extern int32_t MessageWindowHeight;  // LayerMessageWindow height: 100 / 166
extern int32_t MessageTextX;         // 55 / 101
extern int32_t MessageTextY;         // 62 / 88, measured up from the bottom edge
extern int32_t TextPitch;            // 20 / 24
extern int32_t TextSheetCell;        // 24 / 32
extern int32_t TextGlyphRows;        // 20 / 32
extern int32_t TextLineGap;          // 0

}  // namespace tsumugi
