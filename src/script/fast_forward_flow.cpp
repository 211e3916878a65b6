// Jumps, calls, click waits, choices and the program's end under the
// fast-forward.
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/fast_forward_internal.h"
#include "script/game_reset.h"
#include "script/strings.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/confirm_box_open.h"

namespace tsumugi::fast_forward {
namespace {

FastForwardResult MoveAll(const ScriptCommandArgs& args) {
  const int32_t clicks = args.i[0];
  ClickWaitCount = clicks;
  ScriptRunning = 0;
  // A count of 0 or below waits for nothing, as with the interpreter.
  if (clicks <= 0) {
    ScriptRunning = 1;
    ClickWaitCount = 0;
  }
  const bool readSkip = UserSettings.SkipReadTextOnly != 0 &&
                        ReadTextAt(CurrentScriptNumber, MessageIndex) != 0;
  if (!readSkip) {
    RenderLockGuard lock(RenderLock);
    LayerRecord& icon = LayerTable[LayerClickIcon];
    icon.height = ScreenWidth == 640 ? 24 : 32;
    icon.state = LayerStateShown;
    icon.imageId = static_cast<int32_t>(Os().NowMs());
  }
  return FastForwardStop;
}

// The history stays: the messages passed over remain in the backlog.
FastForwardResult LoadAdvScript(const ScriptCommandArgs& args) {
  const auto kept = std::make_unique<MessageHistoryZone>(MessageHistory);
  const FastForwardResult result = AsInterpreter("LoadAdvScript", args, FastForwardStop);
  RenderLockGuard lock(RenderLock);
  MessageHistory = *kept;
  return result;
}

// Prepared only: the window movie itself is not built yet, so the path is
// kept for the StartMovieEx that follows.
FastForwardResult LoadMovieEx(const ScriptCommandArgs& args) {
  char path[kMoviePathBytes] = "snd\\";
  std::strncat(path, args.s[0], sizeof path - std::strlen(path) - 1);
  CopyString256(CurrentMoviePath, path);
  return FastForwardStop;
}

FastForwardResult StartMovieEx(const ScriptCommandArgs&) { return FastForwardDone; }

FastForwardResult GameEND(const ScriptCommandArgs& args) {
  if (QuitFlag != 0) return FastForwardDone;
  if (args.i[0] != 0) {
    QuitFlag = 1;
    return FastForwardStop;
  }
  if (GameMode == ModeConfirm || Os().IsMinimized()) return FastForwardDone;
  OpenConfirmBox(ConfirmQuitGame, 0);
  return FastForwardStop;
}

FastForwardResult Reset(const ScriptCommandArgs&) {
  ResetGameState();
  return FastForwardStop;
}

// The jumps within the archive: only the script position changes.
constexpr FastForwardRow kJumpRows[] = {
    {"LoadScript", nullptr, FastForwardDone},
    {"SkipScript", nullptr, FastForwardDone},
    {"ReleaseScript", nullptr, FastForwardDone},
    {"CallScript", nullptr, FastForwardDone},
};

constexpr FastForwardRow kRows[] = {
    {"MoveAll", MoveAll},
    {"SetTitle", nullptr, FastForwardDone},
    {"LoadAdvScript", LoadAdvScript},
    {"LoadSysScript", nullptr, FastForwardStop},
    {"SetChartMode", nullptr, FastForwardStop},
    {"System_Lock", nullptr, FastForwardIgnored},
    {"System_UnLock", nullptr, FastForwardIgnored},
    {"System_Skip", nullptr, FastForwardIgnored},
    {"AutoSave", nullptr, FastForwardIgnored},
    {"CP_End", nullptr, FastForwardStop},
    {"LoadMovieEx", LoadMovieEx},
    {"StartMovieEx", StartMovieEx},
    {"SetupRChart", nullptr, FastForwardStop},
    {"Game_END", GameEND},
    {"Reset", Reset},
    {"SetSelect", nullptr, FastForwardStop},
    {"SetSelectEx", nullptr, FastForwardStop},
    {"SetSelectExM", nullptr, FastForwardStop},
    {"SetSelectCst", nullptr, FastForwardStop},
    {"SetSelectSingle", nullptr, FastForwardStop},
    {"SetSelectEx+", nullptr, FastForwardStop},
    {"SetSelectTM", nullptr, FastForwardStop},
    // Passed over, the choice's branches would all run one after another.
    {"SetSelect++", nullptr, FastForwardStop},
};

}  // namespace

std::span<const FastForwardRow> FlowRows() { return kRows; }
std::span<const FastForwardRow> JumpRows() { return kJumpRows; }

}  // namespace tsumugi::fast_forward
