/*
 * Turns a pointer position into button highlights, button actions and a chosen option. Hover and
 * click share their hit tests: Hit and ChartPieceHit for the buttons, OptionAt for the options. A
 * click goes through ClickButtons first, and only ButtonClick::Return keeps it from the options;
 * after Done, a point that also lies in a mouse area still chooses that option.
 */
#include "shell/custom_select_pointer_input.h"

#include "media/sound_dispatcher.h"
#include "media/voice_replay.h"
#include "script/custom_select.h"
#include "shell/menu_pointer_input_internal.h"
#include "shell/pointer_input_internal.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "system/confirm_box_open.h"
#include "system/game_commands.h"
#include "system/save_files.h"

namespace tsumugi {
namespace {

using namespace pointer;

constexpr int32_t kChartFadeSpeed = 6200;

bool ChartPieceHit(int px, int py) {
  return LayerTable[kChartButton].state != 0 && Contains(LayerTable[kChartButton], px, py);
}

void HighlightButton(int index) {
  ShowHighlight(Button(index), Button(index).hoverSrcX, Button(index).hoverSrcY);
}

void HoverButtons(int px, int py) {
  // Cleared before the tests, so a point that hits nothing leaves the highlight off.
  LayerTable[kButtonHighlight].state = 0;
  ModeFlagButton.hover = 0;
  // VOICE and ERASE light up and the tests go on; of the rest the first
  // hit ends them.
  if (ShownRecordHasVoice() && Hit(LayoutVoice, px, py)) HighlightButton(LayoutVoice);
  if (Hit(LayoutErase, px, py)) HighlightButton(LayoutErase);
  for (const int index : {LayoutQuickSave, LayoutQuickLoad, LayoutAuto, LayoutSkip, LayoutSave,
                          LayoutLoad, LayoutOption, LayoutExit}) {
    if (!Hit(index, px, py)) continue;
    HighlightButton(index);
    return;
  }
  if (ChartPieceHit(px, py)) {
    ShowChartHighlight();
    return;
  }
  if (Hit(LayoutSideMenuLock, px, py)) {
    const LayoutRecord& lock = Button(LayoutSideMenuLock);
    // With w11 at 1 the hover picture is taken one button width further right: hoverSrcX 100 and
    // width 20 give 120, while w11 at 0 gives 100.
    ShowHighlight(lock, lock.hoverSrcX + lock.w11 * lock.width, lock.hoverSrcY);
  }
}

// The option whose mouse area holds the point: the lower option first,
// within an option the earlier area; 0 none.
int OptionAt(int px, int py) {
  // Row 0 is left out because 0 is the answer for no hit.
  for (int k = 1; k < kCustomSelectRows; ++k) {
    for (const CustomSelectMouseArea& a : CustomSelectState.mouseAreas[k]) {
      // Both edges count as inside: an area at x 10 with width 20 takes 10 through 30.
      if (a.used != 0 && a.x <= px && px <= a.x + a.width && a.y <= py && py <= a.y + a.height)
        return k;
    }
  }
  return 0;
}

// Done lets the click go on to the options, Return ends it.
enum class ButtonClick { Done, Return };

// The quick pair; true when one of them was hit.
bool ClickQuickButtons(int px, int py, ButtonClick& result) {
  if (!QuickButtonsExist()) return false;
  if (Hit(LayoutQuickSave, px, py)) {
    // The mark and QuickSaveExists follow only a written save.
    QuickSaveGame();
    return true;
  }
  if (Hit(LayoutQuickLoad, px, py)) {
    // With no quick save the hit still ends the button tests, but result stays Done and the
    // options are tested.
    if (UserSettings.QuickSaveExists != 0) {
      OpenConfirmBox(ConfirmQuickLoad, 0);
      result = ButtonClick::Return;
    }
    return true;
  }
  return false;
}

ButtonClick ClickButtons(int px, int py) {
  ButtonClick result = ButtonClick::Done;
  if (ClickQuickButtons(px, py, result)) return result;
  const bool strip = ButtonsShown();
  if (strip && Hit(LayoutErase, px, py)) {
    HideWindow();
  } else if (strip && Hit(LayoutSkip, px, py)) {
    // Skip and auto exclude each other: a click on either clears the other, even when it switches
    // its own mode off.
    AutoMode = 0;
    SkipMode = SkipMode != 0 ? 0 : 1;
  } else if (strip && Hit(LayoutAuto, px, py)) {
    SkipMode = 0;
    AutoMode = AutoMode != 0 ? 0 : 1;
  } else if (Hit(LayoutOption, px, py)) {
    RunGameCommand(CommandOptions);
  } else if (Hit(LayoutSave, px, py) || Hit(LayoutLoad, px, py)) {
    const bool save = Hit(LayoutSave, px, py);
    LayerTable[kQuickSaveMark].state = 0;
    RunGameCommand(save ? CommandSaveScreen : CommandLoadScreen);
  } else if (Hit(LayoutExit, px, py)) {
    RunGameCommand(CommandReturnToTitle);
  } else if (strip && Hit(LayoutVoice, px, py)) {
    if (ShownRecordHasVoice()) ReplayHistoryVoice();
  } else if (ChartPieceHit(px, py)) {
    // While the buttons are locked, a click on the chart piece ends here and cannot choose an
    // option beneath it.
    if (WindowButtonLock != 0) return ButtonClick::Return;
    OpenRouteChart(kChartFadeSpeed);
  } else if (Hit(LayoutSideMenuLock, px, py)) {
    LayoutRecord& lock = WindowLayoutTable[LayoutSideMenuLock];
    lock.w11 = 1 - lock.w11;
  }
  return ButtonClick::Done;
}

}  // namespace

bool HoverCustomSelect(int px, int py) {
  if (ButtonsShown()) HoverButtons(px, py);
  const int k = OptionAt(px, py);
  LayoutRecord& hover = CustomSelectState.hoverWindow;
  if (k == 0) {
    hover.enabled = 0;
    return true;
  }
  hover = CustomSelectState.rollWindows[k];
  // Set after the copy, which overwrites the whole record, enabled included.
  hover.enabled = 1;
  return true;
}

bool ClickCustomSelect(int px, int py) {
  if (ClickButtons(px, py) == ButtonClick::Return) return true;
  const int k = OptionAt(px, py);
  if (k == 0) return true;
  menus::PlayClickSound();
  SkipPastChar('#', k);
  GameMode = ModeText;
  // RunScriptFrame does nothing while this is 0; setting it lets the script go on from the
  // option's branch.
  ScriptRunning = 1;
  return true;
}

}  // namespace tsumugi
