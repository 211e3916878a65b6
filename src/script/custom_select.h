// The custom choice screen (GameMode 63): up to four options as windows cut
// from a sheet picture, laid out by a definition entry. This part holds the
// screen's record and the entry points SetSelectCst calls; the definition
// reader, the drawing and the pointer come with the screen itself.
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

// Clears the tables and decodes sprite `sheet` into the sheet. The entry's
// keywords are applied once the definition archive is read; until then the
// screen has no windows and no mouse areas. True.
bool LoadCustomSelectDefinition(int32_t entry, int32_t sheet);
// The option's text slot (at most 99 bytes). True.
bool SetCustomSelectText(std::string_view text, int32_t option);
// When entry `index` of `table` (0 GameFlags, 1-3 OmakeTable rows 0-2) is
// set and the option's normal window is enabled, the window takes the
// rectangle of its read window. True.
bool ApplyCustomSelectReadState(int32_t table, int32_t index, int32_t option);

}  // namespace tsumugi
