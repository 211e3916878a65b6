// Where the message window's pieces sit and how they are drawn: the window
// picture, the sub window, the eleven buttons, the click icon, the font and
// name positions, the side menu and the window parts.
#pragma once

#include <cstdint>

#include "state/pictures.h"

namespace tsumugi {

struct LayoutRecord {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t srcX;
  int32_t srcY;
  int32_t hoverSrcX;
  int32_t hoverSrcY;
  int32_t enabled;
  int32_t w9;
  int32_t w10;
  int32_t w11;
};
static_assert(sizeof(LayoutRecord) == 48);

inline constexpr int kWindowLayoutRecords = 48;

// Record numbers of the WindowLayoutTable.
enum WindowLayoutIndex : int {
  LayoutWindow = 0,
  LayoutSubWindow = 1,
  LayoutSave = 2,
  LayoutLoad = 3,
  LayoutQuickSave = 4,
  LayoutQuickLoad = 5,
  LayoutOption = 6,
  LayoutErase = 7,
  LayoutExit = 8,
  LayoutVoice = 9,
  LayoutAuto = 10,
  LayoutSkip = 11,
  LayoutLog = 12,
  LayoutChartGate = 13,
  LayoutIcon = 14,          // hoverSrcX ticks per frame, hoverSrcY tick counter,
                            // w9 frame index, w11 frame count
  LayoutFontPosition = 15,
  LayoutNamePosition = 16,
  LayoutSideMenu = 17,      // w10 open, w11 shown
  LayoutSideParts = 18,
  LayoutSideMenuLock = 19,  // w11 lock state
  LayoutWindowParts = 20,   // 20-27
};
inline constexpr int kWindowPartsRecords = 8;

// Records 16-47 are also the menu scripts' roll animations.
extern LayoutRecord WindowLayoutTable[kWindowLayoutRecords];

// Byte k = 1: WindowLayoutTable record k (0-19) belongs to the side menu.
inline constexpr int kSideMenuFlagBytes = 32;
extern uint8_t SideMenuFlags[kSideMenuFlagBytes];

// Records 0-15 and every SideMenuFlags byte zeroed; records 16-47 keep what
// they hold. True.
bool ClearWindowLayout();

// The window's own picture of SetWindowEx and its mask, screen-size
// pictures (made by the first window definition that is loaded).
extern PictureBuffer WindowPicture;
extern PictureBuffer WindowPictureMask;

}  // namespace tsumugi
