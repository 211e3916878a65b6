// Pieces shared by the files of the menu and choice pointer input. Every
// point is in game coordinates.
#pragma once

#include <cstdint>

#include "state/menus.h"

namespace tsumugi::menus {

// The item the pointer was last over (-1 none); the hover sound plays only
// when it changes.
extern int32_t LastHoveredItem;
void HoverSoundOnChange(int32_t item);
void PlayClickSound();

// Edges included.
bool SlotContains(const MenuSlotRecord& s, int px, int py);
bool ObjectContains(const MenuObjectRecord& o, int px, int py);
// Edges excluded, as the choice buttons are tested.
bool ObjectStrictlyContains(const MenuObjectRecord& o, int px, int py);

// The hover highlight (LayerClickIcon) over a rectangle, from a source.
void HighlightOn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY);
void HighlightOff();

// The script continues at the start of script `target`: the position, the
// script number, the command counter, no wait, the script running. A
// number the archive does not list leaves the position at the archive's
// end.
void JumpToTarget(int32_t target);

// The first of MenuRollAnime records 0 to count-1 of `kind` that belongs to
// `slot` starts in LayerSlotRoll; false when there is none.
bool StartRollAnime(int slot, int count, int32_t kind);

// The click on an item of the plain menus (modes 2 and 3): the highlight,
// the jump, the click sound, the system script's entry 2 run at once, the
// select animation. The caller holds RenderLock.
void ClickMenuItem(int slot);

// Modes 2 and 3.
void PlainMenuHover(int px, int py);
void PlainMenuClick(int px, int py);
void PlainMenuCancel();
// Modes 14 and 16 (flags) and 15 (counters).
void ConditionMenuHover(int px, int py);
void ConditionMenuClick(int px, int py);
// Mode 4.
void ListMenuHover(int px, int py);
void ListMenuClick(int px, int py);
void ListMenuCancel();
// Mode 17.
void ExtrasMenuHover(int px, int py);
void ExtrasMenuClick(int px, int py);
void ExtrasMenuCancel();
// Modes 30 and 32.
void CrossMenuClick(int px, int py);
void CrossMenuCancel();

}  // namespace tsumugi::menus
