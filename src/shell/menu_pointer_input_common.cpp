/*
 * Gives the menu and choice handlers their shared hit tests, hover and click sounds, highlight
 * layer, script jump and roll animation. These work on global state, LastHoveredItem and the
 * LayerTable, and take no lock themselves.
 */
#include <cstddef>
#include <limits>

#include "media/sound_dispatcher.h"
#include "shell/menu_pointer_input_internal.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"

namespace tsumugi::menus {
namespace {

constexpr int32_t kHoverSound = 7;
constexpr int32_t kClickSound = 9;

// The 64-bit parameters keep x + w and y + h from overflowing. Both edges count: x 10 with w 5
// accepts 10 to 15, so adjoining rectangles share an edge and the caller's scan order decides.
bool InRect(int64_t x, int64_t y, int64_t w, int64_t h, int px, int py) {
  return x <= px && px <= x + w && y <= py && py <= y + h;
}

}  // namespace

int32_t LastHoveredItem = -1;

// A pointer resting on one item sounds once; a handler sets LastHoveredItem to -1 to let the same
// item sound again.
void HoverSoundOnChange(int32_t item) {
  if (item == LastHoveredItem) return;
  PlayGameSound(SoundKindSysHover, kHoverSound);
  LastHoveredItem = item;
}

void PlayClickSound() { PlayGameSound(SoundKindSysClick, kClickSound); }

bool SlotContains(const MenuSlotRecord& s, int px, int py) { return InRect(s.x, s.y, s.w, s.h, px, py); }

bool ObjectContains(const MenuObjectRecord& o, int px, int py) {
  return InRect(o.x, o.y, o.w, o.h, px, py);
}

// Here x 10 with w 5 accepts only 11 to 14.
bool ObjectStrictlyContains(const MenuObjectRecord& o, int px, int py) {
  return o.x < px && px < int64_t{o.x} + o.w && o.y < py && py < int64_t{o.y} + o.h;
}

// Leaves speed and imageId as they were; the list and extras menus keep their own values there.
void HighlightOn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY) {
  LayerRecord& highlight = LayerTable[LayerClickIcon];
  highlight.x = x;
  highlight.y = y;
  highlight.width = w;
  highlight.height = h;
  highlight.srcX = srcX;
  highlight.srcY = srcY;
  highlight.alpha = 255;
  highlight.state = LayerStateShown;
}

void HighlightOff() {
  LayerTable[LayerClickIcon].state = 0;
  LayerTable[LayerClickIcon].alpha = 0;
}

// CurrentScriptNumber takes the target even when the lookup fails.
void JumpToTarget(int32_t target) {
  if (!JumpToScript(target)) SetScriptPointer(std::numeric_limits<size_t>::max());
  CurrentScriptNumber = target;
  CommandCounter = 0;
  WaitLayer = 0;
  ScriptRunning = 1;
}

// When no record matches, LayerSlotRoll is left untouched, so a roll already in it is not stopped
// here.
bool StartRollAnime(int slot, int count, int32_t kind) {
  for (int i = 0; i < count && i < kMenuRollAnimeRecords; ++i) {
    const LayoutRecord& r = MenuRollAnime(i);
    if (r.enabled != kind || r.w10 != slot) continue;
    LayerTable[LayerSlotRoll] = {r.x, r.y, r.srcX, r.srcY, r.width, r.height, 0, r.w9, kind, r.w11};
    return true;
  }
  return false;
}

}  // namespace tsumugi::menus
