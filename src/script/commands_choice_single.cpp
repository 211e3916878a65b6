// SetSelectSingle, one option in one button, and SetSelectCst, the custom
// choice screen.
#include <cstring>

#include "common/render_lock.h"
#include "script/commands_choice.h"
#include "script/commands_choice_internal.h"
#include "script/custom_select.h"
#include "script/strings.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

using namespace choice;

// LayerSelection's alpha for the single button's presentation.
constexpr int32_t PresentSingle = 32;
// The read-state table argument that applies no read state.
constexpr int32_t kNoReadState = 10;
constexpr int kCustomOptions = 4;

}  // namespace

StepResult CommandSetSelectSingle(const ScriptCommandArgs& args) {
  {
    RenderLockGuard lock(RenderLock);
    ChoiceText text;
    JoinOptions(args, 1, text);
    // The text is drawn into TransitionMask, and the glyph count returned becomes the selection
    // layer's height below.
    const int glyphs = DrawChoiceText(text, TransitionMask);
    ScriptRunning = 0;
    WaitLayer = LayerSelection;
    LayerTable[LayerClickIcon].state = 0;
    LayerRecord& selection = LayerTable[LayerSelection];
    selection.state = LayerStateChoicePresentation;
    selection.alpha = PresentSingle;
    selection.imageId = 0;
    selection.speed = 0;
    selection.y = 0;
    selection.height = glyphs;

    // The old mode has to be saved before the next line overwrites it.
    SavedGameMode = GameMode;
    GameMode = ModeTelop;
    // Clearing the whole table first leaves object 0 as the sole button and zeroes the fields not
    // set below.
    std::memset(MenuObject, 0, sizeof MenuObject);
    SkipMode = 0;
    MenuObjectRecord& button = MenuObject[0];
    button.y = 246;
    button.h = 48;
    button.srcX = 76;
    // i[0] names the mark table and i[1] the entry: a set entry gives srcY 96, a clear one 48.
    button.srcY = MarkedButtonSrcY(args.i[0], args.i[1]);
    button.kind = MenuObjectPicture;
  }
  KeepLastMessageUnderChoice();
  StopScriptForChoice();
  ResetChoiceKeys();
  return StepStop;
}

StepResult CommandSetSelectCst(const ScriptCommandArgs& args) {
  const int n = CountOptions(args, kCustomOptions);
  // Fewer than two options end the command here, before any state has changed.
  if (!IsOptionCount(n)) return StepStop;
  // The definition is loaded first; the read states and option texts are applied on top of it.
  LoadCustomSelectDefinition(args.i[0], args.i[1]);
  RenderLockGuard lock(RenderLock);
  // Options 1 to 4 take their entries from i[4] to i[7], whatever n is; i[3] is the table, and 10
  // skips the loop.
  if (args.i[3] != kNoReadState)
    for (int k = 1; k <= kCustomOptions; ++k) ApplyCustomSelectReadState(args.i[3], args.i[3 + k], k);
  SavedGameMode = GameMode;
  GameMode = ModeCustomSelect;
  ChoiceText text;
  JoinOptions(args, n, text);
  LayerTable[LayerSelection].height = DrawChoiceText(text, TransitionMask);
  StopScriptForChoice();
  ResetChoiceKeys();
  KeepLastMessageUnderChoice();
  // Options count from 1 and slots from 0. All four are set, so with two options, option 3
  // receives the empty s[2].
  for (int k = 1; k <= kCustomOptions; ++k) SetCustomSelectText(FieldText(args.s[k - 1]), k);
  return StepStop;
}

}  // namespace tsumugi
