// The extras menu (mode 17), live only while a click wait is pending:
// unlocked entries open their scene behind a fade, record 31 leaves.
#include <algorithm>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "shell/menu_pointer_input_internal.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi::menus {
namespace {

constexpr int kExtrasSlots = 30;
constexpr int32_t kRightButtonSpeed = 31;
constexpr int32_t kExtrasFadeWait = 10;
constexpr int32_t kExtrasFadeSpeed = 4500;

bool ClickWaitPending() { return ClickWaitCount > 0; }

// A jump entry is open unconditionally. A page or special entry needs OmakeAt to give exactly 1,
// and a slot with none of these bits, such as kind 0, is never available.
bool Available(const MenuSlotRecord& s) {
  if (s.kind & MenuSlotJump) return true;
  return (s.kind & (MenuSlotPage | MenuSlotSpecial)) != 0 && OmakeAt(s.condition, s.extra) == 1;
}

// Locked slots are skipped rather than ending the scan, so an available slot that overlaps one
// still gets the point.
int AvailableSlotAt(int px, int py) {
  for (int i = 0; i < kExtrasSlots; ++i)
    if (Available(MenuSlot[i]) && SlotContains(MenuSlot[i], px, py)) return i;
  return -1;
}

bool RightButtonAt(int px, int py) {
  const MenuSlotRecord& r = MenuSlot[kMenuRightButtonSlot];
  return r.kind != 0 && SlotContains(r, px, py);
}

// The speed is set separately because HighlightOn does not write it; it holds the slot number, or
// 31 for the right button.
void HighlightWithSpeed(const MenuSlotRecord& s, int32_t speed) {
  HighlightOn(s.x, s.y, s.w, s.h, s.hoverSrcX, s.hoverSrcY);
  LayerTable[LayerClickIcon].speed = speed;
}

// The jump of an extras entry: the scene to return to is kept.
void JumpKeepingReturn(int32_t target) {
  // The current number must reach PendingLoadFile before the target overwrites it, or the scene to
  // return to is lost. Zeroing ClickWaitCount also shuts this menu's hover, click and cancel until
  // another click wait begins. WaitLayer and ScriptRunning are left to the caller.
  JumpToScript(target);
  PendingLoadFile = CurrentScriptNumber;
  CurrentScriptNumber = target;
  ClickWaitCount = 0;
  CommandCounter = 0;
}

// The screen fades from black in `fadeState` while the script waits.
void FadeFromBlack(int32_t fadeState) {
  WaitLayer = kExtrasFadeWait;
  ScriptRunning = 0;
  std::fill(TransitionPicture.begin(), TransitionPicture.end(), uint8_t{0});
  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = fadeState;
  fade.speed = kExtrasFadeSpeed;
  TransitionStart = Os().NowMs();
}

// Click and cancel share this path and differ only in the sound. Both callers hold RenderLock and
// have checked that the right button record exists.
void LeaveByRightButton(bool sound) {
  JumpKeepingReturn(MenuSlot[kMenuRightButtonSlot].target);
  FadeFromBlack(LayerStateMenuFadeBlankHide);
  if (sound) PlayClickSound();
}

}  // namespace

// The highlight is cleared first and lit again on a hit, so a point over nothing ends with it off.
// Entries are tested before the right button, in the same order as for a click.
void ExtrasMenuHover(int px, int py) {
  if (!ClickWaitPending()) return;
  HighlightOff();
  const int slot = AvailableSlotAt(px, py);
  if (slot >= 0) {
    HighlightWithSpeed(MenuSlot[slot], slot);
    HoverSoundOnChange(slot);
    return;
  }
  if (RightButtonAt(px, py)) {
    HighlightWithSpeed(MenuSlot[kMenuRightButtonSlot], kRightButtonSpeed);
    HoverSoundOnChange(kMenuRightButtonSlot);
    return;
  }
  LastHoveredItem = -1;
}

void ExtrasMenuClick(int px, int py) {
  if (!ClickWaitPending()) return;
  const int slot = AvailableSlotAt(px, py);
  if (slot >= 0) {
    RenderLockGuard lock(RenderLock);
    const MenuSlotRecord& s = MenuSlot[slot];
    JumpKeepingReturn(s.target);
    // The second jump goes through JumpToTarget, which does not touch PendingLoadFile, so the
    // return scene kept above survives.
    if (s.kind & MenuSlotJump) {
      // The same jump again, with what a plain menu item does besides.
      ClickMenuItem(slot);
      LayerTable[LayerClickIcon].speed = slot;
      return;
    }
    HighlightWithSpeed(s, slot);
    // With this bit the script runs on at once with the wait layer set; without it the script
    // stops behind the fade from black.
    if (s.kind & MenuSlotRunsOn) {
      WaitLayer = kExtrasFadeWait;
      ScriptRunning = 1;
    } else {
      FadeFromBlack(LayerStateMenuFadeIn);
    }
    PlayClickSound();
    return;
  }
  if (RightButtonAt(px, py)) {
    RenderLockGuard lock(RenderLock);
    LeaveByRightButton(true);
  }
}

// A right button record of kind 0 means the menu cannot be left this way, and the call changes
// nothing.
void ExtrasMenuCancel() {
  if (!ClickWaitPending() || MenuSlot[kMenuRightButtonSlot].kind == 0) return;
  RenderLockGuard lock(RenderLock);
  LeaveByRightButton(false);
}

}  // namespace tsumugi::menus
