// The pointer over a choice: the message-window buttons stay usable, the
// option under the pointer is lit, and a click on it enters its branch
// (after the buttons slide out, for the unrolled ones).
#include "common/render_lock.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/voice_replay.h"
#include "script/side_menu.h"
#include "shell/menu_pointer_input.h"
#include "shell/menu_pointer_input_internal.h"
#include "shell/pointer_input_internal.h"
#include "state/choices.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "system/confirm_box_open.h"
#include "system/game_commands.h"
#include "system/save_files.h"

namespace tsumugi {
namespace {

using namespace pointer;
using menus::HighlightOff;
using menus::HighlightOn;

constexpr int32_t kChartFadeSpeed = 6200;
constexpr int32_t PresentUnroll = 2;
constexpr int32_t PresentSlideOut = 5;
constexpr int32_t PresentSingleOut = 33;

bool IsBoundChoice(int32_t mode) { return mode >= ModeChoice2 && mode <= ModeChoice4; }
bool IsFreeChoice(int32_t mode) { return mode >= ModeChoice2Free && mode <= ModeChoice4Free; }

int OptionCount(int32_t mode) {
  if (IsBoundChoice(mode)) return mode - ModeChoice2 + 2;
  if (IsFreeChoice(mode)) return mode - ModeChoice2Free + 2;
  return 1;  // the single button
}

bool Narrow() { return ScreenWidth == 640; }
bool ButtonsOnScreen() { return LayerTable[LayerSelection].state != 0; }

// The option (0-based) whose button strictly contains the point; -1 none.
int ButtonAt(int px, int py, int n) {
  for (int k = 0; k < n; ++k)
    if (menus::ObjectStrictlyContains(MenuObject[k], px, py)) return k;
  return -1;
}

// The option whose text row holds the point; -1 none.
int RowAt(int px, int py, int n) {
  for (int k = 0; k < n; ++k) {
    const bool inside = Narrow() ? px >= 60 && px <= 586 && 392 + 24 * k < py && py < 415 + 24 * k
                                 : px >= 34 && px <= 756 && 488 + 32 * k < py && py < 521 + 32 * k;
    if (inside) return k;
  }
  return -1;
}

// The option under the point by what the choice shows: buttons on a wide
// screen while LayerSelection is on, else the text rows.
int OptionAt(int px, int py, int n) {
  if (!Narrow() && ButtonsOnScreen()) return ButtonAt(px, py, n);
  return RowAt(px, py, n);
}

void HighlightOption(int k) {
  if (!Narrow() && ButtonsOnScreen()) {
    HighlightOn(MenuObject[k].x, MenuObject[k].y, 664, 48, 76, 0);
  } else if (Narrow()) {
    HighlightOn(0, 394 + 24 * k, ScreenWidth, 24, 0, 320);
  } else {
    HighlightOn(0, 488 + 32 * k, ScreenWidth, 32, 0, 0);
  }
}

// ---- the message-window buttons ----

enum class WindowButton { QuickSave, QuickLoad, Erase, Skip, Auto, Option, Save, Load, Exit, Voice, Chart, Lock };

// True when the button is under the point and acted.
bool ClickWindowButton(WindowButton button, int px, int py) {
  const bool shown = ButtonsShown();
  switch (button) {
    case WindowButton::QuickSave:
      if (StripKind() == 0 || !Hit(LayoutQuickSave, px, py)) return false;
      if (WindowShown()) QuickSaveGame();
      return true;
    case WindowButton::QuickLoad:
      if (StripKind() == 0 || !Hit(LayoutQuickLoad, px, py) || UserSettings.QuickSaveExists == 0) return false;
      OpenConfirmBox(ConfirmQuickLoad, 0);
      return true;
    case WindowButton::Erase:
      if (!shown || !Hit(LayoutErase, px, py)) return false;
      HideWindow();
      return true;
    case WindowButton::Skip:
      if (!shown || !Hit(LayoutSkip, px, py)) return false;
      AutoMode = 0;
      SkipMode = SkipMode != 0 ? 0 : 1;
      return true;
    case WindowButton::Auto:
      if (!shown || !Hit(LayoutAuto, px, py)) return false;
      SkipMode = 0;
      AutoMode = AutoMode != 0 ? 0 : 1;
      return true;
    case WindowButton::Option:
      if (!Hit(LayoutOption, px, py)) return false;
      RunGameCommand(CommandOptions);
      return true;
    case WindowButton::Save:
    case WindowButton::Load:
      if (!Hit(button == WindowButton::Save ? LayoutSave : LayoutLoad, px, py)) return false;
      LayerTable[kQuickSaveMark].state = 0;
      RunGameCommand(button == WindowButton::Save ? CommandSaveScreen : CommandLoadScreen);
      return true;
    case WindowButton::Exit:
      if (!Hit(LayoutExit, px, py)) return false;
      RunGameCommand(CommandReturnToTitle);
      return true;
    case WindowButton::Voice:
      if (!shown || !Hit(LayoutVoice, px, py)) return false;
      if (ShownRecordHasVoice()) ReplayHistoryVoice();
      return true;
    case WindowButton::Chart:
      if (!ChartButtonHit(px, py)) return false;
      OpenRouteChart(kChartFadeSpeed);
      return true;
    case WindowButton::Lock: {
      if (!Hit(LayoutSideMenuLock, px, py)) return false;
      LayoutRecord& lock = WindowLayoutTable[LayoutSideMenuLock];
      lock.w11 = lock.w11 != 0 ? 0 : 1;
      return true;
    }
  }
  return false;
}

// The first button of `order` under the point acts; true when one did. A
// button that acted ends the click: the options under it are not picked.
template <size_t N>
bool ClickWindowButtons(const WindowButton (&order)[N], int px, int py) {
  for (const WindowButton button : order) {
    // While the buttons are locked only the side menu's lock answers.
    if (WindowButtonLock != 0 && button != WindowButton::Lock) continue;
    if (ClickWindowButton(button, px, py)) return true;
  }
  return false;
}

bool ClickBoundChoiceButtons(int px, int py) {
  if (QuickButtonsExist()) {
    static constexpr WindowButton kQuick[] = {WindowButton::QuickSave, WindowButton::QuickLoad};
    if (ClickWindowButtons(kQuick, px, py)) return true;
  }
  static constexpr WindowButton kOrder[] = {
      WindowButton::Erase, WindowButton::Skip,  WindowButton::Auto,  WindowButton::Option,
      WindowButton::Save,  WindowButton::Load,  WindowButton::Exit,  WindowButton::Voice,
      WindowButton::Chart, WindowButton::Lock};
  return ClickWindowButtons(kOrder, px, py);
}

bool ClickFreeChoiceButtons(int px, int py) {
  static constexpr WindowButton kOrder[] = {WindowButton::Voice, WindowButton::Erase,
                                            WindowButton::Option, WindowButton::Exit,
                                            WindowButton::Skip,  WindowButton::Auto,
                                            WindowButton::Chart, WindowButton::Lock};
  return ClickWindowButtons(kOrder, px, py);
}

// ---- the picks ----

// What a click on a button does before the branch: the voice ends, the
// window shows the live message again, and a name waiting for the history
// goes to the archived message.
void LeaveButtonChoice() {
  StopSoundChannels(SoundStopVoice);
  SetHistoryPosition(0);
  menus::PlayClickSound();
  if (PendingHistoryName.set) {
    MessageHistory.records[1].speaker = PendingHistoryName.speaker;
    PendingHistoryName = {};
  }
}

// The buttons slide out to the right; the presentation ends the choice.
void StartSlideOut(int32_t kind, int32_t imageId) {
  LayerRecord& selection = LayerTable[LayerSelection];
  selection.alpha = kind;
  selection.state = LayerStateChoicePresentation;
  selection.speed = 0;
  selection.imageId = imageId;
  WaitLayer = LayerSelection;
  LayerTable[LayerClickIcon].state = 0;
  MenuObject[0].kind = MenuObjectSliding;
  MenuObject[kCountdownObject].kind = 0;
  SavedGameMode = GameMode;
  GameMode = ModeTelop;
}

void EnterBranchIn(int option, int32_t modeAfter) {
  SkipPastChar('#', option + 1);
  GameMode = modeAfter;
  ScriptRunning = 1;
  ChoiceTimer.phase = 0;
}

void PickButton(int option, int32_t modeAfter, int32_t slideImageId) {
  RenderLockGuard lock(RenderLock);
  LeaveButtonChoice();
  if (LayerTable[LayerSelection].alpha == PresentUnroll) {
    StartSlideOut(PresentSlideOut, slideImageId);
    SkipPastChar('#', option + 1);
    ForgetLastVoiceEx();
    return;
  }
  EnterBranchIn(option, modeAfter);
  LayerTable[LayerSelection].state = 0;
}

// A load into a choice, and the history view closed over one, leave the
// window on record 1; the branch's message is record 0, as after a button.
void ShowLiveMessage() { SetHistoryPosition(0); }

void PickRow(int option, int32_t modeAfter) {
  RenderLockGuard lock(RenderLock);
  menus::PlayClickSound();
  ShowLiveMessage();
  EnterBranchIn(option, modeAfter);
  if (Narrow()) LayerTable[LayerSelection].state = 0;
}

// After a pick: the button strip's look and, while skipping, the skip
// indicator.
void RestoreButtonStrip() {
  LayerRecord& strip = LayerTable[LayerWindowButtons];
  strip.srcX = strip.imageId == 1 || (!Narrow() && QuickButtonsExist()) ? 28 : 0;
  if (SkipMode == 0) return;
  LayerRecord& indicator = LayerTable[kButtonHighlight];
  indicator.x = Narrow() ? 552 : 552 + (QuickButtonsExist() ? 136 : 114);
  indicator.y = Narrow() ? 353 : 455;
  indicator.width = 24;
  indicator.height = 24;
  indicator.srcX = 136;
  indicator.srcY = strip.srcY;
  indicator.alpha = 255;
  indicator.state = LayerStateShown;
}

// A pick of one of n options: by button or by row; true when one was
// picked.
bool PickOption(int px, int py, int n, int32_t modeAfter, int32_t slideImageId) {
  if (!Narrow() && ButtonsOnScreen()) {
    const int k = ButtonAt(px, py, n);
    if (k < 0) return false;
    PickButton(k, modeAfter, slideImageId);
    return true;
  }
  const int k = RowAt(px, py, n);
  if (k < 0) return false;
  PickRow(k, modeAfter);
  return true;
}

void ClickSingleButton(int px, int py) {
  if (ButtonsOnScreen()) {
    if (!menus::ObjectStrictlyContains(MenuObject[0], px, py)) return;
    RenderLockGuard lock(RenderLock);
    LeaveButtonChoice();
    StartSlideOut(PresentSingleOut, 0);
    return;
  }
  if (px < 34 || px > 756 || py < 489 || py > 520) return;
  menus::PlayClickSound();
  ShowLiveMessage();
  GameMode = ModeText;
  ScriptRunning = 1;
  ChoiceTimer.phase = 0;
  RestoreButtonStrip();
}

}  // namespace

bool ChoiceHover(int px, int py) {
  const int32_t mode = GameMode;
  UpdateSideMenu(px, py);
  if (WindowButtonLock == 0) WindowButtonHover(px, py, true, IsBoundChoice(mode));
  const int k = OptionAt(px, py, OptionCount(mode));
  if (k < 0) {
    HighlightOff();
    menus::LastHoveredItem = -1;
    return true;
  }
  HighlightOption(k);
  menus::HoverSoundOnChange(k);
  return true;
}

bool ChoiceClick(int px, int py) {
  const int32_t mode = GameMode;
  const int n = OptionCount(mode);
  if (IsFreeChoice(mode)) {
    if (PickOption(px, py, n, ModeTextFree, mode - ModeChoice2Free)) return true;
    ClickFreeChoiceButtons(px, py);
    return true;
  }
  if (ClickBoundChoiceButtons(px, py)) return true;
  if (mode == ModeChoiceWindow) {
    ClickSingleButton(px, py);
    return true;
  }
  if (PickOption(px, py, n, ModeText, mode - ModeChoice2)) RestoreButtonStrip();
  return true;
}

}  // namespace tsumugi
