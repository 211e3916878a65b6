/*
 * Picks and runs the routine that draws the current frame. RenderDispatch reads GameMode,
 * ComposeKindOf turns that number into a kind of screen, and ComposeRoutineOf turns the kind into
 * a function pointer to call. A null pointer means that nothing is drawn. The one piece of state
 * held here is the override pointer, which bypasses the whole lookup while it is set.
 */
#include "system/render_dispatch.h"

#include "platform/platform.h"
#include "screen/compositor.h"
#include "script/custom_select.h"
#include "script/full_log.h"
#include "state/game_mode.h"
#include "system/confirm_box.h"
#include "system/options_screen.h"
#include "system/save_screen.h"

namespace tsumugi {
namespace {

ComposeRoutine composeOverride = nullptr;

// These wrappers have exactly the signature of ComposeRoutine, so their addresses can be returned
// from the table.
void ComposeOptionsScreen() { DrawOptionsScreen(); }
void ComposeFullLog() { DrawFullLog(); }
void ComposeCustomSelect() { DrawCustomSelect(); }

}  // namespace

ComposeKind ComposeKindOf(int32_t mode) {
  // Negative modes also count as scenes, because this test comes before the switch and its
  // default.
  if (mode < ModeOptions) return ComposeKind::Scene;
  switch (mode) {
    case ModeOptions:
      return ComposeKind::OptionsScreen;
    case ModeFullScreenMovie:
      return ComposeKind::None;
    case ModeChartIntro:
    case ModeChart:
    case ModeChartAlt:
    case ModeChartFadeOut:
    case ModeChartExit:
      return ComposeKind::Chart;
    case ModeFullLog:
      return ComposeKind::FullLog;
    case ModeModeEx:
    case ModeModeExStill:
      return ComposeKind::ModeEx;
    case ModeCustomSelect:
      return ComposeKind::CustomSelect;
    case ModeCustomMenu:
      return ComposeKind::CustomMenu;
    case ModeRChartIntro:
    case ModeRChartAnimate:
    case ModeRChart:
    case ModeRChartLeave:
      return ComposeKind::RChart;
    case ModeConfirm:
      return ComposeKind::ConfirmBox;
    default:
      // 51, 52, 57, 69 and every value above 70 draw the save screen.
      return ComposeKind::SaveScreen;
  }
}

ComposeRoutine ComposeRoutineOf(ComposeKind kind) {
  switch (kind) {
    case ComposeKind::Scene:
      return &ComposeSceneFrame;
    case ComposeKind::None:
      return nullptr;
    case ComposeKind::ConfirmBox:
      return &DrawConfirmBox;
    case ComposeKind::OptionsScreen:
      return &ComposeOptionsScreen;
    case ComposeKind::SaveScreen:
      return &DrawSaveScreen;
    case ComposeKind::FullLog:
      return &ComposeFullLog;
    case ComposeKind::CustomSelect:
      return &ComposeCustomSelect;
    // Not written yet; each comes with its screen:
    case ComposeKind::Chart:          // DrawChart
    case ComposeKind::ModeEx:         // DrawModeEx
    case ComposeKind::CustomMenu:     // DrawCustomMenu
    case ComposeKind::RChart:         // DrawRChart
      return nullptr;
  }
  // Reached only by a value outside the enumerators, since the switch has no default.
  return nullptr;
}

void RenderDispatch() {
  if (composeOverride != nullptr) {
    composeOverride();
    return;
  }
  // GameMode is read once per call, so the kind and the routine belong to the same mode.
  if (ComposeRoutine routine = ComposeRoutineOf(ComposeKindOf(GameMode))) routine();
}

void SetComposeOverrideForTest(ComposeRoutine routine) { composeOverride = routine; }

}  // namespace tsumugi
