// The plain menus (modes 2 and 3), the flag and counter menus (14-16) and
// the cross menu (30 and 32).
#include "common/render_lock.h"
#include "script/interpreter.h"
#include "shell/menu_pointer_input_internal.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi::menus {
namespace {

constexpr int kHoverSlots = 24;
constexpr int kClickSlots = 28;
constexpr int kRollRecords = 16;
constexpr int kSelectRecords = 18;
// The system script's entry that runs its first command at once.
constexpr int32_t kImmediateEntry = 2;
constexpr int32_t kCrossMenuCancelScript = 11;
constexpr int32_t kCrossMenuFadeWait = 10;

void HighlightSlot(const MenuSlotRecord& s) { HighlightOn(s.x, s.y, s.w, s.h, s.hoverSrcX, s.hoverSrcY); }

// Flags and counters named by a slot; an index outside its table fails.
bool ConditionHolds(const MenuSlotRecord& s) {
  if (GameMode == ModeCounterMenu) {
    if (s.condition < 0 || s.condition >= kGameCounterCount) return false;
    return GameCounters[s.condition] > s.extra;
  }
  return GameFlagAt(s.condition) != 0;
}

// A slot of the flag menus takes clicks with kind bit 1, the counter menu's
// with any positive kind.
bool ConditionMenuClickable(const MenuSlotRecord& s) {
  return GameMode == ModeCounterMenu ? s.kind > 0 : (s.kind & MenuSlotJump) != 0;
}

// The plus shape of a cross-menu item: a 48-wide bar over a 104-wide band.
bool InCross(const MenuSlotRecord& s, int px, int py) {
  const int64_t x = s.x;
  const int64_t y = s.y;
  const bool upright = x + 27 <= px && px <= x + 75 &&
                       ((y <= py && py <= y + 30) || (y + 79 <= py && py <= y + 109));
  const bool across = x <= px && px <= x + 104 && y + 30 <= py && py <= y + 79;
  return upright || across;
}

}  // namespace

void ClickMenuItem(int slot) {
  const MenuSlotRecord& s = MenuSlot[slot];
  HighlightSlot(s);
  JumpToTarget(s.target);
  LayerTable[LayerParts].state = 0;
  PlayClickSound();
  if (s.target == kImmediateEntry && !IsStoryArchiveSelected()) ExecuteScriptCommand();
  // The script waits for the select animation to end.
  if (StartRollAnime(slot, kSelectRecords, MenuRollAnimeSelect)) ScriptRunning = 0;
}

void PlainMenuHover(int px, int py) {
  for (int i = 0; i < kHoverSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (s.kind <= 0 || !SlotContains(s, px, py)) continue;
    HighlightSlot(s);
    if (i != LastHoveredItem) {
      HoverSoundOnChange(i);
      StartRollAnime(i, kRollRecords, MenuRollAnimeRoll);
    }
    return;
  }
  LayerTable[LayerSlotRoll].state = 0;
  HighlightOff();
  LastHoveredItem = -1;
}

void PlainMenuClick(int px, int py) {
  for (int i = 0; i < kClickSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if ((s.kind & (MenuSlotJump | MenuSlotPage)) == 0 || !SlotContains(s, px, py)) continue;
    RenderLockGuard lock(RenderLock);
    GameMode = ModeMenuJump;
    ClickMenuItem(i);
    return;
  }
}

void PlainMenuCancel() {
  const MenuSlotRecord& r = MenuSlot[kMenuRightButtonSlot];
  if (r.kind == 0) return;
  RenderLockGuard lock(RenderLock);
  JumpToTarget(r.target);
  GameMode = ModeScriptOnly;
}

void ConditionMenuHover(int px, int py) {
  for (int i = 0; i < kHoverSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (s.kind <= 0 || !SlotContains(s, px, py)) continue;
    if (ConditionHolds(s))
      HighlightSlot(s);
    else
      HighlightOff();
    return;
  }
  HighlightOff();
}

void ConditionMenuClick(int px, int py) {
  for (int i = 0; i < kClickSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (!ConditionMenuClickable(s) || !SlotContains(s, px, py)) continue;
    // The first item under the point decides; a closed one ends the scan.
    if (!ConditionHolds(s)) return;
    const bool counters = GameMode == ModeCounterMenu;
    JumpToTarget(s.target);
    GameMode = ModeScriptOnly;
    LayerTable[LayerParts].state = 0;
    HighlightOff();
    if (counters) PlayClickSound();
    return;
  }
}

void CrossMenuClick(int px, int py) {
  for (const MenuSlotRecord& s : MenuSlot) {
    if (s.kind == 0 || !InCross(s, px, py)) continue;
    RenderLockGuard lock(RenderLock);
    JumpToTarget(s.target);
    GameMode = ModeCrossMenuJump;
    return;
  }
}

void CrossMenuCancel() {
  RenderLockGuard lock(RenderLock);
  JumpToScript(kCrossMenuCancelScript);
  ClickWaitCount = 0;
  GameMode = ModeCrossMenuJump;
  WaitLayer = kCrossMenuFadeWait;
  CurrentScriptNumber = MenuSlot[kMenuRightButtonSlot].target;
  CommandCounter = 0;
  ScriptRunning = 1;
}

}  // namespace tsumugi::menus
