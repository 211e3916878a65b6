// SetWindow: the message window comes up with the built-in layout and the
// button strip of its kind, at once or fading in.
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_message_internal.h"
#include "script/commands_window.h"
#include "script/window_layout.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "system/options_screen.h"

namespace tsumugi {
namespace {

constexpr int kStripRecord = 16;
constexpr int32_t kStripWithQuickButtons = 10;
constexpr int32_t kStripWithoutSaveButtons = 11;
constexpr int32_t kClickIconHeight = 24;

}  // namespace

StepResult CommandSetWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  ApplyWindowColor();
  LayerRecord& window = LayerTable[LayerMessageWindow];
  // A window already up keeps its strip.
  if (window.state != 0) return StepContinue;
  LayerTable[kStripRecord].alpha = 0;
  LayerTable[kStripRecord].imageId = 0;
  ModeFlagButton.enabled = 0;
  window.alpha = 0;
  int32_t kind = args.i[1];
  // The free text mode has no save buttons.
  if (kind == kStripWithQuickButtons && GameMode == ModeTextFree) kind = kStripWithoutSaveButtons;
  SetDefaultWindowLayout();
  SetWindowButtonStrip(kind, args.i[2]);
  LayerTable[LayerClickIcon].height = kClickIconHeight;
  if (args.i[0] == 0) {
    window.state = LayerStateShown;
    window.alpha = 255;
    return StepContinue;
  }
  window.state = LayerStateFadeIn;
  window.speed = message::FadeSpeedFor(args.i[0]);
  TransitionStart = Os().NowMs();
  WaitLayer = LayerMessageWindow;
  ScriptRunning = 0;
  return StepContinue;
}

}  // namespace tsumugi
