// SetWindow: the message window comes up with the built-in layout and the
// button strip of its kind, at once or fading in.
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_message_internal.h"
#include "script/commands_window.h"
#include "script/commands_window_internal.h"
#include "script/window_layout.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "system/options_screen.h"

namespace tsumugi {
namespace {

using namespace window;

constexpr int32_t kStripWithQuickButtons = 10;
constexpr int32_t kStripWithoutSaveButtons = 11;

}  // namespace

namespace window {

void StartWindowFadeIn(int32_t speedArgument) {
  LayerRecord& window = LayerTable[LayerMessageWindow];
  window.state = LayerStateFadeIn;
  window.speed = message::FadeSpeedFor(speedArgument);
  TransitionStart = Os().NowMs();
  WaitLayer = LayerMessageWindow;
  ScriptRunning = 0;
}

void ShowWindowAtOnce() {
  LayerTable[LayerMessageWindow].state = LayerStateShown;
  LayerTable[LayerMessageWindow].alpha = 255;
}

}  // namespace window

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
  if (args.i[0] == 0)
    ShowWindowAtOnce();
  else
    StartWindowFadeIn(args.i[0]);
  return StepContinue;
}

}  // namespace tsumugi
