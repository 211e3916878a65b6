// The custom choice screen (GameMode 63): up to four options as windows cut
// from a sheet picture, laid out by a definition entry: the screen's record,
// its definition reader, the entry points SetSelectCst calls and the
// drawing. The pointer is in the shell, beside the other screens that keep
// the message-window buttons live.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/pictures.h"
#include "state/window_layout.h"

namespace tsumugi {

// Options are numbered 1-4; every per-option table has a row 0 that is
// never shown.
inline constexpr int kCustomSelectRows = 5;
inline constexpr int kCustomSelectMouseAreas = 16;
inline constexpr int kCustomSelectTextBytes = 100;

struct CustomSelectMouseArea {
  int32_t used;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

struct CustomSelectStateRecord {
  LayoutRecord normalWindows[kCustomSelectRows];
  LayoutRecord rollWindows[kCustomSelectRows];
  LayoutRecord readWindows[kCustomSelectRows];
  CustomSelectMouseArea mouseAreas[kCustomSelectRows][kCustomSelectMouseAreas];
  struct {
    int32_t x;
    int32_t y;
  } textPositions[kCustomSelectRows];
  char texts[kCustomSelectRows][kCustomSelectTextBytes];
  LayoutRecord hoverWindow;
};
extern CustomSelectStateRecord CustomSelectState;

// The sheet picture and its mask (800 x 600), made by the first load and
// kept for the run.
extern PictureBuffer CustomSelectSheet;
extern PictureBuffer CustomSelectSheetMask;
// The colour of the option texts: one run of black pixels.
inline constexpr int kCustomSelectColourPixels = 1024;
extern PictureBuffer CustomSelectTextColour;

// Clears the tables, decodes sprite `sheet` into the sheet and applies the
// keywords of definition entry `entry`. False (reported, QuitFlag set) when
// the definition archive is missing.
bool LoadCustomSelectDefinition(int32_t entry, int32_t sheet);
// The option's text slot (at most 99 bytes). True.
bool SetCustomSelectText(std::string_view text, int32_t option);
// When entry `index` of `table` (0 GameFlags, 1-3 OmakeTable rows 0-2) is
// set and the option's normal window is enabled, the window takes the
// rectangle of its read window. True.
bool ApplyCustomSelectReadState(int32_t table, int32_t index, int32_t option);
// Render thread, under RenderLock: the scene, the option windows, the
// hovered one, the option texts and the hovered message-window button. True.
bool DrawCustomSelect();

}  // namespace tsumugi
