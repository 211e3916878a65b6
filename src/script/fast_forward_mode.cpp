// Game modes and telops under the fast-forward.
#include <cstdint>
#include <cstring>

#include "common/render_lock.h"
#include "script/fast_forward_internal.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"

namespace tsumugi::fast_forward {
namespace {

// Switches the mode at once and applies what goes with it. Each mode, listed or not, ends the run
// for this frame, so commands after it are read under the new mode. No lock is taken here; the
// caller's RenderLock covers the layer writes.
FastForwardResult SetMode(const ScriptCommandArgs& args) {
  const int32_t mode = args.i[0];
  // Read before GameMode is overwritten, since mode 12 stores it in its panel.
  const int32_t previous = GameMode;
  GameMode = mode;
  // Hidden for every mode first; mode 12 then fills the whole record again, so this has to stay
  // ahead of the switch.
  LayerTable[LayerModePanel].state = 0;
  switch (mode) {
    case 0:
    case 25:
      LayerTable[LayerClickIcon].state = 0;
      break;
    case 1:
    case 22:
      SkipMode = 0;
      ScriptRunning = 1;
      break;
    case 2:
    case 3:
    case 14:
    case 15:
    case 16:
    case 32:
      ScriptRunning = 0;
      break;
    case 4:
      ChoiceKeyIndex = -1;
      LayerTable[LayerClickIcon].imageId = -1;
      ScriptRunning = 0;
      LayerTable[LayerParts].state = LayerStateShown;
      break;
    case 20:
      LayerTable[LayerParts].state = LayerStateShown;
      break;
    case 12:
      // The one-button panel, returning to the mode before.
      LayerTable[LayerModePanel] = {30, 30, 0, 200, 120, 30, 255, previous, LayerStateShown, 0};
      break;
    case 30:
      AutoMode = 0;
      SkipMode = 0;
      ScriptRunning = 0;
      break;
    case 31:
      std::memset(MenuSlot, 0, sizeof MenuSlot);
      std::memset(MenuObject, 0, sizeof MenuObject);
      break;
    default:
      break;
  }
  return FastForwardStop;
}

// Under Ctrl the slowest fade is 4500, not 6200.
int32_t CtrlTelopFadeSpeed(int32_t speedArgument) {
  // An argument of 1 gives 1593 and 2 gives 2800; 3 or any other value gives 4500. SetTelopMode
  // returns before calling this when the argument is 0.
  switch (speedArgument) {
    case 1:
      return 1593;
    case 2:
      return 2800;
    default:
      return 4500;
  }
}

// The interpreter's handler runs first, so the speed and ScriptRunning set below are the values
// that last. As FastForwardDone is the result asked for, FastForwardStop here can only mean that
// the interpreter has no handler.
FastForwardResult SetTelopMode(const ScriptCommandArgs& args) {
  const FastForwardResult result = AsInterpreter("SetTelopMode", args, FastForwardDone);
  if (result == FastForwardStop || args.i[2] == 0) return result;
  // The telop fades in by itself while the run goes on.
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerTelop].speed = CtrlTelopFadeSpeed(args.i[2]);
  ScriptRunning = 1;
  return FastForwardIgnored;
}

// A nonzero i8 goes through the interpreter and then sets srcX to 1, as SetMessage does for its
// text. With i8 at 0 the interpreter is not called, and the telop and the text layer as they stand
// are shown.
FastForwardResult SetTelopMessage(const ScriptCommandArgs& args) {
  if (args.i[8] != 0) {
    if (AsInterpreter("SetTelopMessage", args, FastForwardIgnored) == FastForwardStop)
      return FastForwardStop;
    RenderLockGuard lock(RenderLock);
    LayerTable[LayerTelop].srcX = 1;
    return FastForwardIgnored;
  }
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerTelop].state = LayerStateShown;
  LayerRecord& text = LayerTable[LayerMessageText];
  text.state = LayerStateShown;
  // SetMessage stores the glyph count in both height and speed; making them equal again shows the
  // whole text at once.
  text.speed = text.height;
  WaitLayer = 0;
  return FastForwardIgnored;
}

// Hides the telop and its text but leaves the mode alone, then ends the run for this frame.
FastForwardResult EraseTelopMode(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerTelop].state = 0;
  LayerTable[LayerMessageText].state = 0;
  return FastForwardStop;
}

// Its speed-0 form: the telop gone and the mode of i0 at once.
FastForwardResult EndTelopMode(const ScriptCommandArgs& args) {
  ScriptCommandArgs atOnce = args;
  atOnce.i[1] = 0;
  return AsInterpreter("EndTelopMode", atOnce, FastForwardStop);
}

// Rows() does not let an owed background wait for this family, so it is decoded before each of
// these rows, including those handed to the interpreter.
constexpr FastForwardRow kRows[] = {
    {"SetMode", SetMode},
    {"SetCstMenuMode", nullptr, FastForwardStop},
    {"SetTelopMode", SetTelopMode},
    {"SetTelopMessage", SetTelopMessage},
    {"EraseTelopMode", EraseTelopMode},
    {"EndTelopMode", EndTelopMode},
};

}  // namespace

std::span<const FastForwardRow> ModeRows() { return kRows; }

}  // namespace tsumugi::fast_forward
