// The clickable items of the menus: plain, flag and counter items, page and
// extras buttons, the right button, the movie-mode and system items, the
// quick-load item, and SetSkip.
#include "platform/files.h"
#include "state/menus.h"
#include "state/script_position.h"
#include "system/menu_script_internal.h"
#include "system/save_files.h"

namespace tsumugi::menu_script {
namespace {

constexpr int32_t kSystemItem = 0x100;
constexpr int32_t kSysMenuKind = MenuSlotPage | MenuSlotRunsOn;  // 18

// The slot a command names; null outside the table.
MenuSlotRecord* Slot(int32_t slot) {
  return InTable(slot, kMenuTableSize) ? &MenuSlot[slot] : nullptr;
}

void Place(MenuSlotRecord& s, int32_t x, int32_t y, int32_t w, int32_t h) {
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
}

// SetMenu and its kin: a0-a3 the rectangle, a4, a5 the hover source, a6 the
// target, a7 the slot.
MenuSlotRecord* MenuItem(const Args& a, int32_t kind) {
  MenuSlotRecord* s = Slot(a[7]);
  if (s == nullptr) return nullptr;
  Place(*s, a[0], a[1], a[2], a[3]);
  s->hoverSrcX = a[4];
  s->hoverSrcY = a[5];
  s->target = a[6];
  s->kind = kind;
  return s;
}

// The extras items: as SetMenu with a8 the OmakeTable row, a9 the column.
void ExtrasItem(const Args& a, int32_t kind) {
  if (MenuSlotRecord* s = MenuItem(a, kind)) {
    s->condition = a[8];
    s->extra = a[9];
  }
}

// The movie-mode items: a0, a1 the place, a2, a3 the hover source, a4, a5
// the size, a6 the slot.
MenuSlotRecord* MovieItem(const Args& a, int32_t kind) {
  MenuSlotRecord* s = Slot(a[6]);
  if (s == nullptr) return nullptr;
  Place(*s, a[0], a[1], a[4], a[5]);
  s->hoverSrcX = a[2];
  s->hoverSrcY = a[3];
  s->kind = kind;
  return s;
}

}  // namespace

void SetMenu(const Args& a, Context&) { MenuItem(a, MenuSlotJump); }

void SetMenuFlg(const Args& a, Context&) {
  if (MenuSlotRecord* s = MenuItem(a, MenuSlotJump)) s->condition = a[8];
}

void SetMenuCnt(const Args& a, Context&) {
  if (MenuSlotRecord* s = MenuItem(a, MenuSlotJump)) {
    s->condition = a[8];
    s->extra = a[9];
  }
}

void QuickLoadMenu(const Args& a, Context&) {
  if (!InTable(a[0], kMenuTableSize) || GameFileExists(kQuickSaveFile)) return;
  // The item's disabled look lies one width to the left of its own.
  MenuObjectRecord& o = MenuObject[a[0]];
  const int32_t shift = o.w;
  o.srcX = Wrap32(int64_t{o.srcX} - shift);
  MenuObjectSlide[a[0]].srcX = Wrap32(int64_t{MenuObjectSlide[a[0]].srcX} - shift);
  MenuSlot[a[0]].kind = 0;
}

void SetPageButton(const Args& a, Context&) {
  MenuSlotRecord* s = Slot(a[7]);
  if (s == nullptr) return;
  Place(*s, a[0], a[1], a[2], a[3]);
  s->pageHoverX = a[4];
  s->pageHoverY = a[5];
  s->target = a[6];
  s->kind = MenuSlotPage;
}

void SetExtraMenu(const Args& a, Context&) { ExtrasItem(a, MenuSlotPage); }
void SetExtraSPMenu(const Args& a, Context&) { ExtrasItem(a, MenuSlotSpecial); }
void SetSysMenu(const Args& a, Context&) { ExtrasItem(a, kSysMenuKind); }

void SetRbutton(const Args& a, Context&) {
  MenuSlotRecord& s = MenuSlot[kMenuRightButtonSlot];
  s.kind = MenuSlotJump;
  s.target = a[0];
}

void SetMovieModeMenu(const Args& a, Context&) {
  if (MenuSlotRecord* s = MovieItem(a, MenuSlotJump)) s->target = a[7];
}

void SetSymtemMenu(const Args& a, Context&) { MovieItem(a, kSystemItem); }

void SetMovieModeAutoMatic(const Args& a, Context&) {
  MenuSlotRecord* s = Slot(a[9]);
  if (s == nullptr) return;
  Place(*s, a[1], a[2], a[3], a[4]);
  s->hoverSrcX = a[5];
  s->hoverSrcY = a[6];
  s->pageHoverX = a[7];
  s->pageHoverY = a[8];
  // A click sets MovieModeAutoMatic to n.
  s->kind = Wrap32(2 * int64_t{a[0]} + 2);
}

void SetSkip(const Args& a, Context&) { SkipCommands(a[0]); }

}  // namespace tsumugi::menu_script
