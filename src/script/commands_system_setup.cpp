// The scene title, the window's title and voice labels, the skip and
// button locks, and the buffers a script asks for.
#include <cstddef>
#include <string_view>

#include "common/render_lock.h"
#include "screen/buffers.h"
#include "script/commands_system.h"
#include "script/strings.h"
#include "state/game_config.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"

namespace tsumugi {

StepResult CommandSetTitle(const ScriptCommandArgs& args) {
  CopyCp932String(ScriptTitle, args.s[0]);
  return StepContinue;
}

StepResult CommandSetInitialize(const ScriptCommandArgs& args) {
  // The window was made with the old title and unregistered by it at the
  // end; the labels belong to a sound dialog this program has not.
  CopyString100(WindowClassName, args.s[0]);
  for (int k = 0; k < 3; ++k) CopyString256(VoiceLabel[k], args.s[k + 1]);
  ScriptRunning = 1;
  return StepContinue;
}

StepResult CommandSystem_Skip(const ScriptCommandArgs& args) {
  if (args.i[0] == 0) {
    NoSkipSection = 1;
    AutoMode = 0;
    SkipMode = 0;
  } else {
    NoSkipSection = 0;
  }
  return StepContinue;
}

StepResult CommandSystem_Lock(const ScriptCommandArgs&) {
  WindowButtonLock = 1;
  return StepStop;
}

StepResult CommandSystem_UnLock(const ScriptCommandArgs&) {
  WindowButtonLock = 0;
  return StepStop;
}

StepResult CommandSetSpriteEx(const ScriptCommandArgs&) {
  AllocateSpriteBuffers();
  return StepStop;
}

StepResult CommandCreateFreeSpace(const ScriptCommandArgs& args) {
  const int32_t w = args.i[0];
  const int32_t h = args.i[1];
  // The parts are drawn within the screen: no larger picture is of use, and
  // a size of 0 or below would make none.
  if (w <= 0 || h <= 0) return StepStop;
  if (static_cast<size_t>(w) > static_cast<size_t>(ScreenWidth) ||
      static_cast<size_t>(h) > static_cast<size_t>(ScreenHeight))
    return StepStop;
  RenderLockGuard lock(RenderLock);
  AllocateFreePartsBuffers(w, h);
  return StepStop;
}

}  // namespace tsumugi
