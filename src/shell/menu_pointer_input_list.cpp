// The list menu of save files (mode 4): rows 0-13 name files, slot 14 and
// slots 15-19 are the page's own items, record 31 the right button.
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "shell/menu_pointer_input_internal.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "system/confirm_box_open.h"
#include "system/menu_scripts.h"
#include "system/slot_preview.h"

namespace tsumugi::menus {
namespace {

constexpr int kFileRows = 14;
constexpr int kPageSlot = 14;
constexpr int kFirstItem = 15;
constexpr int kLastItem = 19;
// The highlight's imageId keeps the row previewed last; 20 is none.
constexpr int32_t kNoPreview = 20;
constexpr int32_t kPageSlotSpeed = 15;
constexpr int kBlankPicture = 8;
constexpr int32_t kListFadeWait = 10;
constexpr int32_t kListFadeSpeed = 4500;

// The first file row under the point whose save file exists; -1 none.
int FileRowAt(int px, int py) {
  for (int i = 0; i < kFileRows; ++i)
    if (MenuSlot[i].extra != 0 && SlotContains(MenuSlot[i], px, py)) return i;
  return -1;
}

// File rows use a fixed highlight size per screen width instead of the slot's w and h. A row at
// (100, 200) is lit from (100, 198) at 288 by 21 on a 640-wide screen, and from (96, 196) at 440
// by 32 on others.
void HighlightFileRow(int row) {
  const MenuSlotRecord& s = MenuSlot[row];
  if (ScreenWidth == 640)
    HighlightOn(s.x, s.y - 2, 288, 21, 320, 0);
  else
    HighlightOn(s.x - 4, s.y - 4, 440, 32, 240, 520);
}

// The screen fades to the blank picture and the script jumps.
void FadeToTarget(int32_t target) {
  // The wait is set after JumpToTarget because that call zeroes WaitLayer. Changing GameMode takes
  // the list out of the menu dispatch, so a second click does not start the jump again.
  LoadFullScreenPicture(TransitionPicture, 0, kBlankPicture);
  JumpToTarget(target);
  GameMode = ModeListJump;
  WaitLayer = kListFadeWait;
  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = LayerStateMenuFadeBlank;
  fade.imageId = 0;
  fade.speed = kListFadeSpeed;
  TransitionStart = 0;
}

}  // namespace

void ListMenuHover(int px, int py) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& highlight = LayerTable[LayerClickIcon];
  HighlightOff();
  highlight.speed = 0;
  const int row = FileRowAt(px, py);
  if (row >= 0) {
    HighlightFileRow(row);
    highlight.speed = row;
    // The preview is prepared only when the row changes, not on each hover. HighlightOff leaves
    // imageId alone, which is what lets the comparison work between calls.
    if (row != highlight.imageId) {
      PrepareSlotPreview(MenuSlot[row].target);
      highlight.imageId = row;
    }
    return;
  }
  // Off the rows the remembered row is dropped, so coming back to the same row prepares its
  // preview again.
  highlight.imageId = kNoPreview;
  const MenuSlotRecord& page = MenuSlot[kPageSlot];
  if (SlotContains(page, px, py)) {
    HighlightOn(page.x, page.y, page.w, page.h, page.hoverSrcX, page.hoverSrcY);
    highlight.speed = kPageSlotSpeed;
    HoverSoundOnChange(kPageSlot);
    return;
  }
  for (int i = kFirstItem; i <= kLastItem; ++i) {
    MenuSlotRecord& s = MenuSlot[i];
    if ((s.kind & MenuSlotPage) == 0) continue;
    if (SlotContains(s, px, py)) {
      // This item is lit through its own record, not the highlight layer: an item 80 wide gets
      // source x 80 under the pointer and 0 otherwise.
      s.hoverSrcX = s.w;
      HoverSoundOnChange(i);
    } else {
      s.hoverSrcX = 0;
      LastHoveredItem = -1;
    }
    return;
  }
  LastHoveredItem = -1;
}

// A file row only opens the confirmation box with its row number; nothing is loaded here. Rows are
// tested before the page's items.
void ListMenuClick(int px, int py) {
  const int row = FileRowAt(px, py);
  if (row >= 0) {
    OpenConfirmBox(ConfirmLoadListItem, row);
    return;
  }
  for (int i = kFirstItem; i <= kLastItem; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    // An item with neither the jump nor the page bit does not end the scan, so a later one under
    // the same point can still act.
    if (!SlotContains(s, px, py)) continue;
    if (s.kind & MenuSlotJump) {
      PlayClickSound();
      FadeToTarget(s.target);
      return;
    }
    if (s.kind & MenuSlotPage) {
      PlayClickSound();
      // The target is copied because s refers into MenuSlot; after the memset s.target would read
      // 0.
      const int32_t target = s.target;
      RenderLockGuard lock(RenderLock);
      // The whole table is emptied, the right button record included, so nothing of the old page
      // is left when the new menu script starts.
      std::memset(MenuSlot, 0, sizeof MenuSlot);
      RunMenuScript(target, 0);
      return;
    }
  }
}

// Leaves by the same fade as a jump item but without the click sound; kind 0 means there is no way
// back, and the list stays.
void ListMenuCancel() {
  const MenuSlotRecord& r = MenuSlot[kMenuRightButtonSlot];
  if (r.kind == 0) return;
  FadeToTarget(r.target);
}

}  // namespace tsumugi::menus
