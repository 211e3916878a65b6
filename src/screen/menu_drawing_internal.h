// Pieces shared by the files of the menu and choice drawing. Coordinates
// come from tables that scripts fill: sums are made in 64 bits and held to
// a range the blends clip safely.
#pragma once

#include <algorithm>
#include <cstdint>

#include "state/layers.h"
#include "state/menus.h"

namespace tsumugi::menu_drawing {

inline int Coord(int64_t v) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// A rectangle from the PartsSheet through its mask: w x h at (x, y) from
// (srcX, srcY).
void PartsRect(int64_t x, int64_t y, int64_t w, int64_t h, int64_t srcX, int64_t srcY, int alpha);
// The same rectangle one row taller, starting one row above its y and its
// source y.
void PartsRectTaller(int64_t x, int64_t y, int64_t w, int64_t h, int64_t srcX, int64_t srcY,
                     int alpha);
// A layer record's rectangle from the PartsSheet.
void LayerRect(const LayerRecord& r, int alpha);
// A MenuObject's rectangle from its source.
void ObjectRect(const MenuObjectRecord& o, int alpha);

// The number display of an object: its value in digits taken as the
// object's rectangle with the source moved right by digit x w.
void DrawObjectNumber(const MenuObjectRecord& o);

// Step 10 by mode.
void DrawMenuObjects();       // modes 2, 3 and 43
void DrawListMenu();          // modes 4 and 20
void DrawExtrasMenu();        // mode 17
void DrawMovieMenu();         // modes 40 and 42
void DrawPanelMenuSlots();    // other modes over the 0x1000 background

// Step 11 by mode.
void DrawChoiceButtons();     // the choice modes
void DrawCrossMenu();         // modes 30-32

}  // namespace tsumugi::menu_drawing
