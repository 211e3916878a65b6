// SetSelectEx, SetSelectExM, SetSelectEx+ and SetSelectTM: each option a
// button (MenuObject 0-3) with its text over it, brought in by a
// presentation of LayerSelection; SetSelectTM adds a countdown.
#include <cstring>

#include "common/render_lock.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "screen/timed_visuals.h"
#include "script/commands_choice.h"
#include "script/commands_choice_internal.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

using namespace choice;

constexpr int kButtons = 4;
constexpr int32_t kButtonHeight = 48;
constexpr int32_t kOpenSound = 4;

// Presentation kinds, LayerSelection's alpha.
constexpr int32_t PresentNone = 0;
constexpr int32_t PresentSpread = 1;
constexpr int32_t PresentUnroll = 2;
constexpr int32_t PresentDrop = 3;
constexpr int32_t PresentWipe = 4;

// Where the buttons of a presentation that does not move sideways stand.
struct ButtonColumn {
  int32_t x;
  int32_t w;
  int32_t srcX;
};
constexpr ButtonColumn kExColumn{76, 664, 76};
constexpr ButtonColumn kTimedColumn{80, 656, 80};

// The countdown of a timed choice: 30 counts of `framesPerCount` composed
// frames, and the picture that shows when time is up.
constexpr int32_t kCountdownCounts = 30;

// The settings in which the four commands differ. framesPerCount is read only when timed is set.
struct ButtonChoice {
  ButtonColumn column;
  int32_t srcY[kButtons];
  bool clearTable;
  bool timed;
  int32_t framesPerCount;
};

// Writes the starting place of all four buttons, whatever n is; n only picks the rows and, for
// Spread and Drop, goes into selection.speed. It has to run after the caller has zeroed speed, or
// that count would be lost.
void SetButtons(int32_t kind, int n, const ButtonChoice& choice, LayerRecord& selection) {
  // Starting widths that act as delays: growing at an equal rate, button 1 has to gain 120 and
  // button 3 has to gain 360 before its width reaches 0.
  static constexpr int32_t kUnrollDelays[kButtons] = {0, -120, -240, -360};
  for (int i = 0; i < kButtons; ++i) {
    MenuObjectRecord& b = MenuObject[i];
    b.h = kButtonHeight;
    b.kind = MenuObjectPicture;
    b.srcY = choice.srcY[i];
    switch (kind) {
      case PresentNone:
        b.x = choice.column.x;
        b.w = choice.column.w;
        b.srcX = choice.column.srcX;
        b.y = ButtonRow(n, i);
        break;
      case PresentSpread:
      case PresentDrop:
        b.x = choice.column.x;
        b.w = choice.column.w;
        b.srcX = choice.column.srcX;
        // All buttons start on one shared line, 246 for Spread and the top edge for Drop, instead
        // of in their own rows.
        b.y = kind == PresentSpread ? 246 : 0;
        selection.speed = n;
        break;
      case PresentUnroll:
        b.x = 0;
        b.w = kUnrollDelays[i];
        b.srcX = 76;
        b.kind = 0;  // shown once its unroll starts
        b.y = ButtonRow(n, i);
        break;
      default:  // PresentWipe: the even buttons come from the left
        // Even buttons start at x 0 with source column 720, odd ones at x 800 with source column
        // 80, and width 0 leaves nothing to draw yet. The choice's column plays no part here.
        b.x = i % 2 == 0 ? 0 : 800;
        b.srcX = i % 2 == 0 ? 720 : 80;
        b.w = 0;
        b.y = ButtonRow(n, i);
        break;
    }
  }
}

void SetCountdown(int32_t framesPerCount) {
  MenuObjectRecord& bar = MenuObject[kCountdownObject];
  // Reset first because a timed choice does not clear the table, and fields not set below would
  // keep old values.
  bar = {};
  bar.y = 400;
  bar.w = 800;
  bar.h = 32;
  bar.srcY = 340;
  bar.kind = CountdownCounting;
  // With framesPerCount at 20, for example, the 30 counts last 600 composed frames.
  bar.aux1 = kCountdownCounts;
  bar.extra = framesPerCount;
  MenuObjectRecord& flash = MenuObject[kCountdownTimeoutObject];
  flash = bar;
  // The time-up picture lies directly below the bar's in the source, 340 + 32 = 372. It shares the
  // bar's place, but starts with height 0 and kind 0.
  flash.srcY = 372;
  flash.h = 0;
  flash.kind = 0;
}

StepResult SetButtonChoice(const ScriptCommandArgs& args, const ButtonChoice& choice) {
  const int n = CountOptions(args, kCommandStringSlots);
  const int32_t kind = args.i[0];
  // Without a known presentation nothing would ever end the choice.
  if (!IsOptionCount(n) || kind < PresentNone || kind > PresentWipe) return StepStop;
  {
    RenderLockGuard lock(RenderLock);
    ChoiceText joined;
    JoinOptions(args, n, joined);
    const int glyphs = DrawChoiceText(joined, TransitionMask);
    ScriptRunning = 0;
    WaitLayer = LayerSelection;
    LayerTable[LayerClickIcon].state = 0;
    LayerRecord& selection = LayerTable[LayerSelection];
    selection.height = glyphs;
    selection.speed = 0;
    selection.state = LayerStateChoicePresentation;
    selection.alpha = 0;
    // Two options give 0, three give 1 and four give 2.
    selection.imageId = n - 2;
    selection.y = 0;

    // Has to come before the next assignment, or ModeTelop would be saved in place of the mode
    // that was active.
    SavedGameMode = GameMode;
    GameMode = ModeTelop;
    if (choice.clearTable) std::memset(MenuObject, 0, sizeof MenuObject);
    SkipMode = 0;

    SetButtons(kind, n, choice, selection);
    if (kind == PresentNone) {
      // Relies on the choice modes being consecutive: two options give ModeChoice2, four give
      // ModeChoice2 + 2. With no presentation to play, the wait on the layer is dropped, while
      // ScriptRunning stays 0.
      GameMode = ModeChoice2 - 2 + n;
      selection.state = LayerStateShown;
      selection.speed = n;
      WaitLayer = 0;
    } else {
      if (kind == PresentSpread || kind == PresentDrop) PlayGameSound(SoundKindSysOpen, kOpenSound);
      selection.alpha = kind;
    }
    if (choice.timed) {
      SetCountdown(choice.framesPerCount);
      SetLastCountdownTick(kCountdownCounts);
      LoadTickSound();
    }
  }
  // The block above has closed, so this function no longer holds RenderLock during these three
  // calls.
  KeepLastMessageUnderChoice();
  StopScriptForChoice();
  ResetChoiceKeys();
  return StepStop;
}

ButtonChoice PlainButtons(int32_t srcY) {
  return {kExColumn, {srcY, srcY, srcY, srcY}, true, false, 0};
}

}  // namespace

StepResult CommandSetSelectEx(const ScriptCommandArgs& args) {
  return SetButtonChoice(args, PlainButtons(kButtonSrcY));
}

StepResult CommandSetSelectExM(const ScriptCommandArgs& args) {
  return SetButtonChoice(args, PlainButtons(kMarkedButtonSrcY));
}

StepResult CommandSetSelectExPlus(const ScriptCommandArgs& args) {
  ButtonChoice choice = PlainButtons(kButtonSrcY);
  // Buttons 0 to 3 take their own argument from i2 to i5 and share i1. All four are filled in,
  // even with only two options.
  for (int k = 0; k < kButtons; ++k) choice.srcY[k] = MarkedButtonSrcY(args.i[1], args.i[2 + k]);
  return SetButtonChoice(args, choice);
}

StepResult CommandSetSelectTM(const ScriptCommandArgs& args) {
  // With clearTable false, MenuObject records other than the buttons and the two countdown entries
  // keep their contents.
  const ButtonChoice choice{kTimedColumn,
                            {kButtonSrcY, kButtonSrcY, kButtonSrcY, kButtonSrcY},
                            false,
                            true,
                            args.i[1]};
  return SetButtonChoice(args, choice);
}

}  // namespace tsumugi
