/*
 * Starts the screen at 800x600 but leaves the layout values at 0, so they are usable only once set
 * from the width.
 */
#include "state/screen_layout.h"

namespace tsumugi {

int32_t ScreenWidth = 800;
int32_t ScreenHeight = 600;

int32_t MessageWindowHeight = 0;
int32_t MessageTextX = 0;
int32_t MessageTextY = 0;
int32_t TextPitch = 0;
int32_t TextSheetCell = 0;
int32_t TextGlyphRows = 0;
int32_t TextLineGap = 0;

int GetScreenWidth() { return ScreenWidth; }
int GetScreenHeight() { return ScreenHeight; }

}  // namespace tsumugi
