// PollMouseHover, HandleLeftClick and HandleRightClick: the pointer read and
// mapped to game coordinates, then handed to the routine of the current
// GameMode.
#include "shell/pointer_input.h"

#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/full_log.h"
#include "script/side_menu.h"
#include "shell/custom_select_pointer_input.h"
#include "shell/menu_pointer_input.h"
#include "shell/pointer_input_internal.h"
#include "state/game_mode.h"
#include "state/presentation.h"
#include "system/confirm_box.h"
#include "system/options_screen.h"
#include "system/save_screen.h"

namespace tsumugi {

MousePositionRecord MousePosition{};
uint32_t ClickGuard = 0;

namespace {

bool IsMenuMode(int32_t mode) {
  return (mode >= ModeMenu && mode <= ModeListMenu) ||
         (mode >= ModeFlagMenu && mode <= ModeExtrasMenu) || mode == ModeCrossMenu ||
         mode == ModeCrossMenuAlt;
}

bool HasMenuCancel(int32_t mode) {
  return mode == ModeMenu || mode == ModeMenuAlt || mode == ModeListMenu ||
         mode == ModeExtrasMenu || mode == ModeCrossMenuAlt;
}

// The route chart's right click picks the object under the pointer. Every
// other cancel ignores where the pointer is (the confirmation box answers no
// at its own point), so it acts from the side bars of the scaled screen too,
// where the pointer maps to no game point. A cancel that comes to read the
// point belongs here.
bool RightClickReadsPoint(int32_t mode) { return mode == ModeChart || mode == ModeChartAlt; }

// The screens of the system modes 53-69 not built yet join this table with
// their hover, click and cancel.
void Hover(int px, int py) {
  const int32_t mode = GameMode;
  if (mode == ModeText || mode == ModeTextFree) {
    pointer::TextHover(px, py);
  } else if (IsMenuMode(mode)) {
    MenuHover(px, py);
  } else if (pointer::IsChoiceMode(mode) || mode == ModeChoiceWindowAlt) {
    ChoiceHover(px, py);
  } else if (mode == ModeTempMovie || mode == ModeTempMovieAlt) {
    MovieMenuHover(px, py);
  } else if (mode == ModeHistoryView) {
    pointer::HistoryViewHover(px, py);
  } else if (mode == ModeButtonPanel) {
    pointer::PanelHover(px, py);
  } else if (mode == ModeConfirm) {
    HoverConfirmBox(px, py);
  } else if (mode == ModeOptions) {
    HoverOptionsScreen(px, py);
  } else if (mode == ModeSaveScreen || mode == ModeLoadScreen) {
    HoverSaveScreen(px, py);
  } else if (mode == ModeFullLog) {
    RenderLockGuard lock(RenderLock);
    HoverFullLog(px, py);
  } else if (mode == ModeCustomSelect) {
    UpdateSideMenu(px, py);
    RenderLockGuard lock(RenderLock);
    HoverCustomSelect(px, py);
  }
}

void LeftClick(int px, int py) {
  const int32_t mode = GameMode;
  switch (mode) {
    case ModeText:
    case ModeTextFree:
    case ModeTextPlain:
      pointer::TextClick(px, py);
      return;
    case ModeWindowHidden:
      GameMode = SavedGameMode;
      return;
    case ModeHistoryView:
      pointer::HistoryViewClick(px, py, false);
      return;
    case ModeLoading:
      pointer::LoadingClick();
      return;
    case ModeButtonPanel:
    case ModeButtonPanelFree:
      pointer::PanelClick(px, py);
      return;
    case ModeTelop:
      pointer::TelopClick();
      return;
    case ModeSceneViewer:
      pointer::ViewerClick();
      return;
    case ModeWaitClick:
      pointer::WaitClick(false);
      return;
    case ModeMovie:
      pointer::MovieWaitClick();
      return;
    case ModeTimedWait:
      pointer::TimedWaitClick();
      return;
    case ModeTempMovie:
    case ModeTempMovieAlt:
      MovieMenuClick(px, py);
      return;
    case ModeConfirm:
      ClickConfirmBox(px, py);
      return;
    case ModeOptions:
      ClickOptionsScreen(px, py);
      return;
    case ModeSaveScreen:
    case ModeLoadScreen: {
      RenderLockGuard lock(RenderLock);
      ClickSaveScreen(px, py);
      return;
    }
    case ModeFullLog: {
      RenderLockGuard lock(RenderLock);
      ClickFullLog(px, py);
      return;
    }
    case ModeCustomSelect: {
      RenderLockGuard lock(RenderLock);
      ClickCustomSelect(px, py);
      return;
    }
    default:
      break;
  }
  if (IsMenuMode(mode)) MenuClick(px, py);
  else if (pointer::IsChoiceMode(mode)) ChoiceClick(px, py);
}

bool RightClick(int px, int py) {
  const int32_t mode = GameMode;
  switch (mode) {
    case ModeText:
    case ModeTextFree:
    case ModeButtonPanel:
    case ModeButtonPanelFree:
      return pointer::TextCancel();
    case ModeWindowHidden:
      GameMode = SavedGameMode;
      return true;
    case ModeHistoryView:
      pointer::HistoryViewClick(px, py, true);
      return true;
    case ModeSceneViewer:
      pointer::ViewerLeave();
      return true;
    case ModeWaitClick:
      pointer::WaitClick(true);
      return true;
    case ModeMovie:
      pointer::MovieWaitClick();
      return true;
    case ModeConfirm:
      // Anywhere on the screen the right button answers no.
      ClickConfirmBox(kConfirmCancelX, kConfirmCancelY);
      return true;
    case ModeOptions:
      CancelOptionsScreen();
      return true;
    case ModeSaveScreen:
    case ModeLoadScreen: {
      RenderLockGuard lock(RenderLock);
      CancelSaveScreen();
      return true;
    }
    case ModeFullLog: {
      RenderLockGuard lock(RenderLock);
      CloseFullLog();
      return true;
    }
    default:
      break;
  }
  if (HasMenuCancel(mode)) MenuCancel(px, py);
  else if (pointer::IsChoiceMode(mode)) pointer::ChoiceCancel();
  return true;
}

}  // namespace

bool PollMouseHover() {
  int x = 0;
  int y = 0;
  Os().GetCursorPos(x, y);
  MousePosition = {x, y};
  if (!WindowToGameCoords(x, y)) return true;  // on a side bar of the scaled screen
  Hover(x, y);
  return true;
}

void StartClickGuard() { ClickGuard = Os().NowMs() + kClickGuardMs; }

bool IsClickGuardElapsed() {
  if (ClickGuard == 0) return true;
  return static_cast<int32_t>(Os().NowMs() - ClickGuard) > 0;
}

bool HandleLeftClick(int x, int y) {
  if (!IsClickGuardElapsed()) return false;
  ClickGuard = 0;
  if (!WindowToGameCoords(x, y)) return true;
  LeftClick(x, y);
  return true;
}

bool HandleRightClick(int x, int y) {
  // Mapped like the left click: in the scaled full screen the screens would
  // otherwise test window pixels against game rectangles.
  if (!WindowToGameCoords(x, y) && RightClickReadsPoint(GameMode)) return true;
  return RightClick(x, y);
}

bool AdvanceByClick() {
  const int x = PresenterState.scaled ? static_cast<int>(PresenterState.xOffset) : 0;
  return HandleLeftClick(x, 0);
}

}  // namespace tsumugi
