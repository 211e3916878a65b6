// SetWindow: the message window with the built-in layout and its button
// strip, shown at once or faded in.
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_window.h"
#include "script/window_layout.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "system/options_screen.h"

namespace tsumugi {
namespace {

constexpr int kButtonStrip = 16;
constexpr int32_t kClickIconHeight = 24;
constexpr int32_t kStripKindFree = 10;
constexpr int32_t kStripKindFreeNoSaves = 11;

int32_t WindowFadeSpeed(int32_t speed) {
  return speed >= 1 && speed <= 3 ? StandardFadeSpeeds[speed - 1] : StandardFadeSpeeds[3];
}

}  // namespace

StepResult CommandSetWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  ApplyWindowColor();
  LayerRecord& window = LayerTable[LayerMessageWindow];
  // A window already up keeps its strip; only its colour follows.
  if (window.state != 0) return StepContinue;
  LayerTable[kButtonStrip].alpha = 0;
  LayerTable[kButtonStrip].imageId = 0;
  ModeFlagButton.enabled = 0;
  window.alpha = 0;
  int32_t kind = args.i[1];
  if (kind == kStripKindFree && GameMode == ModeTextFree) kind = kStripKindFreeNoSaves;
  SetDefaultWindowLayout();
  SetWindowButtonStrip(kind, args.i[2]);
  LayerTable[LayerClickIcon].height = kClickIconHeight;
  if (args.i[0] == 0) {
    window.state = LayerStateShown;
    window.alpha = 255;
  } else {
    window.state = LayerStateFadeIn;
    window.speed = WindowFadeSpeed(args.i[0]);
    TransitionStart = Os().NowMs();
    WaitLayer = LayerMessageWindow;
  }
  return StepContinue;
}

}  // namespace tsumugi
