// The tables that the menu scripts and the choice commands fill: the
// clickable menu items and the display objects of a menu, saved whole with a
// game and read by the compositor and the pointer input; and the panel
// backgrounds of the mode panel.
#pragma once

#include <cstdint>

#include "state/window_layout.h"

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

// MenuSlot kind bits.
inline constexpr int32_t MenuSlotJump = 0x1;
inline constexpr int32_t MenuSlotPage = 0x2;
inline constexpr int32_t MenuSlotRunsOn = 0x10;
inline constexpr int32_t MenuSlotSpecial = 0x20;
// The right-button item of a menu.
inline constexpr int kMenuRightButtonSlot = 31;

extern MenuSlotRecord MenuSlot[kMenuTableSize];
extern MenuObjectRecord MenuObject[kMenuTableSize];
// The moving copies of the sliding objects.
extern MenuObjectRecord MenuObjectSlide[kMenuTableSize];

// The number displays of the hovered menu item: kind 2 roll link, 16 extras
// counter (unlocked of total), 32 pop-up.
struct MenuLinkRecord {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
  int32_t digitSrcX;
  int32_t digitSrcY;
  int32_t aux0;
  int32_t aux1;
  int32_t kind;
  int32_t total;
  int32_t reference;
  int32_t unlocked;
};
static_assert(sizeof(MenuLinkRecord) == 48);
inline constexpr int kMenuLinkRecords = 32;
extern MenuLinkRecord MenuLink[kMenuLinkRecords];

// The roll and select animations of the menu items share their storage with
// WindowLayoutTable records 16-47: x, y, w, h, srcX, srcY are the first
// frame, kind is the layout's enabled word, framesPerRow w9, slot (the
// MenuSlot it belongs to) w10, frameCount w11.
inline constexpr int kMenuRollAnimeRecords = 32;
inline constexpr int kFirstMenuRollAnimeRecord = 16;
inline constexpr int32_t MenuRollAnimeRoll = 1;
inline constexpr int32_t MenuRollAnimeSelect = 16;
inline LayoutRecord& MenuRollAnime(int i) { return WindowLayoutTable[kFirstMenuRollAnimeRecord + i]; }

// The title animations: each plays its segments in turn, moving one
// rectangle per composed frame, then pauses and starts again.
struct TitleAnimeSegment {
  int32_t length;  // frames
  int32_t x0;
  int32_t y0;
  int32_t w;
  int32_t h;
  int32_t srcX;
  int32_t srcY;
  int32_t dx;
  int32_t dy;
};
inline constexpr int kTitleAnimeSegments = 32;
struct TitleAnimeRecord {
  int32_t segmentCount;
  int32_t pauseLength;     // frames
  int32_t state;           // TitleAnimePlaying, TitleAnimePausing
  int32_t frameCounter;
  int32_t segment;
  int32_t pictureCount;
  int32_t pictureCounter;  // picture shown = counter / 2
  int32_t pictureWidth;
  int32_t spare;
  TitleAnimeSegment segments[kTitleAnimeSegments];
};
static_assert(sizeof(TitleAnimeRecord) == 9 * 4 * 33);
inline constexpr int kTitleAnimeRecords = 3;
inline constexpr int32_t TitleAnimePlaying = 1;
inline constexpr int32_t TitleAnimePausing = 2;
extern TitleAnimeRecord TitleAnime[kTitleAnimeRecords];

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
