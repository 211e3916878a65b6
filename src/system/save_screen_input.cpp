// The pointer on the save and load screens: the highlight and preview under
// the pointer, the clicks on slots and buttons, the right button's close.
#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "system/confirm_box_open.h"
#include "system/save_screen_internal.h"
#include "system/slot_preview.h"

namespace tsumugi {
namespace {

using save_screen::Screen;

constexpr int32_t kHoverSound = 7;
constexpr int32_t kClickSound = 9;
constexpr int32_t kClickIconHeight = 32;

// Plays once when the pointer enters a record, not on each later call over it. lastHovered is kept
// apart from the highlight's speed, which HoverSaveScreen resets at the start of each call.
void HoverSoundOnChange(int record) {
  if (record == Screen.lastHovered) return;
  PlayGameSound(SoundKindSysHover, kHoverSound);
  Screen.lastHovered = record;
}

// Slot `record` under the pointer; false when it lights nothing (an empty
// slot of the load screen).
bool HoverSlot(int record) {
  const ScreenButton& r = Screen.records[record];
  const bool used = r.kind == SaveKindUsedSlot;
  // The highlight was already hidden by HoverSaveScreen, so leaving here shows nothing.
  if (!used && GameMode == ModeLoadScreen) return false;
  if (save_screen::Narrow())
    ShowHoverHighlight(r.x, r.y - 2, 288, 21, 320, 0, record);
  else
    ShowHoverHighlight(r.x - 4, r.y - 4, 440, 32, 240, 520, record);
  HoverSoundOnChange(record);
  LayerRecord& highlight = HoverHighlight();
  if (!used) {
    // Keeps DrawSaveScreen from drawing the preview of the slot hovered before.
    highlight.imageId = 0;
  } else if (highlight.imageId != record) {
    // The save file is read only when the slot differs from the loaded one. Hiding the highlight
    // leaves imageId alone, so moving off slot 3 onto bare background and back reads nothing;
    // passing over a button or an empty slot in between makes it read again.
    save_screen::Sheets& s = Screen.sheets;
    Screen.dateCells = PrepareSlotPreview(r.link, s.white, s.dateMask);
    highlight.imageId = record;
  }
  return true;
}

void HoverButton(int record, int32_t srcX) {
  const ScreenButton& r = Screen.records[record];
  HoverSoundOnChange(record);
  ShowHoverHighlight(r.x, r.y, r.w, r.h, srcX, r.srcY, record);
  HoverHighlight().imageId = 0;
}

bool IsSlotKind(int32_t kind) { return kind == SaveKindEmptySlot || kind == SaveKindUsedSlot; }

void Close() {
  RenderLockGuard lock(RenderLock);
  AutoMode = 0;
  SkipMode = 0;
  GameMode = Screen.returnMode;
  // The highlight and the click icon are the same layer record. If the text is waiting for a
  // click, the record must be shown again as the icon, with the height the highlight had changed;
  // otherwise it is just hidden.
  if (ClickWaitCount != 0 && Screen.returnMode == ModeText) {
    LayerRecord& icon = LayerTable[LayerClickIcon];
    icon.height = kClickIconHeight;
    icon.alpha = 255;
    icon.state = LayerStateShown;
  } else {
    HideHoverHighlight();
  }
}

void SwitchScreen(bool toSave) {
  PlayGameSound(SoundKindSysClick, kClickSound);
  HideHoverHighlight();
  // Set before the page loads, because the same value is handed on as the mode of the load.
  GameMode = toSave ? ModeSaveScreen : ModeLoadScreen;
  LoadSaveScreenDefinition(toSave ? Screen.saveEntry : Screen.loadEntry, GameMode);
}

}  // namespace

void HoverSaveScreen(int32_t x, int32_t y) {
  // Held over hiding and showing, so other holders of the lock never see the state in between. The
  // helpers lock RenderLock again, so it has to allow nested locking by one thread.
  RenderLockGuard lock(RenderLock);
  HideHoverHighlight();
  for (int record = kFirstSaveSlotRecord; record < kSaveScreenRecords; ++record) {
    const ScreenButton& r = Screen.records[record];
    // The first match in record order wins. Rectangles include both edges, so on a shared edge the
    // lower record is taken.
    if (!ScreenButtonContains(r, x, y)) continue;
    if (save_screen::IsSlot(record) && IsSlotKind(r.kind)) {
      // An empty slot on the load screen does not end the search, so a later record at the same
      // point can still light.
      if (HoverSlot(record)) return;
    } else if (r.kind == SaveKindToSave || r.kind == SaveKindToLoad || r.kind == SaveKindClose) {
      HoverButton(record, r.srcX);
      return;
    } else if (r.kind == SaveKindPage) {
      // The lit look of a page button lies directly right of its normal one: srcX 100 and w 50
      // give 150.
      HoverButton(record, r.srcX + r.w);
      return;
    }
  }
  Screen.lastHovered = HoverNone;
}

void ClickSaveScreen(int32_t x, int32_t y) {
  for (int record = kFirstSaveSlotRecord; record < kSaveScreenRecords; ++record) {
    const ScreenButton& r = Screen.records[record];
    if (!ScreenButtonContains(r, x, y)) continue;
    if (save_screen::IsSlot(record) && IsSlotKind(r.kind)) {
      if (GameMode == ModeSaveScreen)
        OpenConfirmBox(ConfirmSaveSlot, record);
      else if (GameMode == ModeLoadScreen && r.kind == SaveKindUsedSlot)
        OpenConfirmBox(ConfirmLoadSlot, record);
      // A slot takes the click even when it opens no box, as an empty one does on the load screen.
      return;
    }
    switch (r.kind) {
      case SaveKindToSave:
      case SaveKindToLoad:
        SwitchScreen(r.kind == SaveKindToSave);
        // The new page has rewritten the records this loop walks. Going on could click a button of
        // that page at the same point.
        return;
      case SaveKindPage:
        PlayGameSound(SoundKindSysClick, kClickSound);
        LoadSaveScreenDefinition(r.link, GameMode);
        return;
      case SaveKindClose:
        Close();
        return;
      default:
        break;
    }
  }
}

// Goes through the ordinary click path, so a lower record covering that point is served first. The
// one pixel inward matters for a page without a close button: its record is 0 wide at (0, 0) and
// does not contain (1, 1).
void CancelSaveScreen() {
  const ScreenButton& close = Screen.records[kSaveScreenCloseRecord];
  ClickSaveScreen(close.x + 1, close.y + 1);
}

}  // namespace tsumugi
