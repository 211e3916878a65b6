// The tables that the menu scripts and the choice commands fill: the
// clickable menu items and the display objects of a menu, saved whole with a
// game and read by the compositor and the pointer input; and the panel
// backgrounds of the mode panel.
#pragma once

#include <cstdint>

namespace tsumugi {

inline constexpr int kMenuTableSize = 48;

struct MenuSlotRecord {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
  int32_t pageHoverX;
  int32_t pageHoverY;
  int32_t hoverSrcX;
  int32_t hoverSrcY;
  int32_t kind;
  int32_t target;
  int32_t condition;
  int32_t extra;
};
static_assert(sizeof(MenuSlotRecord) == 48);

// The fields the menu scripts leave alone (aux0, aux1, aux2) serve the
// choice buttons and the countdown of a timed choice: aux0 frame counter,
// aux1 count shown, value alpha, extra frames per count.
struct MenuObjectRecord {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
  int32_t srcX;
  int32_t srcY;
  int32_t aux0;
  int32_t aux1;
  int32_t kind;
  int32_t value;
  int32_t aux2;
  int32_t extra;
};
static_assert(sizeof(MenuObjectRecord) == 48);

// MenuObject kinds.
inline constexpr int32_t MenuObjectPicture = 1;
inline constexpr int32_t MenuObjectNumber = 2;
inline constexpr int32_t MenuObjectSliding = 4;

extern MenuSlotRecord MenuSlot[kMenuTableSize];
extern MenuObjectRecord MenuObject[kMenuTableSize];
// The moving copies of the sliding objects.
extern MenuObjectRecord MenuObjectSlide[kMenuTableSize];

// The panel backgrounds of SetButton: 8 entries of a picture number, a flag
// byte and three zero bytes (kept in saved games).
struct ScriptButtonEntry {
  int32_t picture;
  uint8_t flag;
  uint8_t pad[3];
};
static_assert(sizeof(ScriptButtonEntry) == 8);
inline constexpr int kScriptButtonEntries = 8;
extern ScriptButtonEntry ScriptButtonTable[kScriptButtonEntries];

}  // namespace tsumugi
