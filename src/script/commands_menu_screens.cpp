// The system screens as the scripts set them up and open them: the options,
// save and load entries, the options screen itself, the route chart, the
// RChart and the full backlog.
#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "script/commands_menu.h"
#include "script/full_log.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/game_commands.h"
#include "system/options_screen.h"
#include "system/rchart.h"
#include "system/route_chart.h"
#include "system/save_screen.h"

namespace tsumugi {
namespace {

constexpr int32_t kChartFadeSpeed = 4500;
constexpr int32_t kChartFadeAtOnceAlpha = 15;
constexpr int32_t kRChartFadeSpeed = 4500;
constexpr int32_t kRChartRuleFade = 0x40;
// An index into LayerTable, cleared with the other layers when the RChart is set up.
constexpr int kQuickSaveMark = 26;

// The first W x H x 3 bytes of a picture set to `value`.
void FillScreenBytes(std::vector<uint8_t>& picture, uint8_t value) {
  // The smaller size wins: a short buffer is filled to its end, and a longer one keeps its bytes
  // past the screen area.
  std::fill_n(picture.begin(), std::min(picture.size(), ScreenPictureBytes()), value);
}

}  // namespace

StepResult CommandSetOptionSetup(const ScriptCommandArgs& args) {
  // A zero i[1] leaves the current entry as it is.
  if (args.i[1] != 0) SetOptionsScreenEntry(args.i[0]);
  return StepStop;
}

StepResult CommandSetSaveSysSetup(const ScriptCommandArgs& args) {
  SetSaveScreenEntries(args.i[0], args.i[1]);
  return StepStop;
}

StepResult CommandSetOptionSetting(const ScriptCommandArgs&) {
  RunGameCommand(CommandOptions);
  return StepContinue;
}

// Prepares the fade and the mode under the lock, then loads the chart definition after the lock is
// released. The script stays stopped with one click outstanding.
StepResult CommandSetChartMode(const ScriptCommandArgs& args) {
  const int32_t entry = args.i[0];
  {
    RenderLockGuard lock(RenderLock);
    // Kept in these fields, the chart reopens from a saved game.
    LayerRecord& fade = LayerTable[LayerScreenFade];
    fade.imageId = entry;
    fade.height = args.i[1];
    LayerTable[LayerMessageWindow].width = entry;
    LayerTable[LayerMessageWindow].srcY = args.i[1];
    FillScreenBytes(SystemSheetMask, 0);
    WaitLayer = WaitRouteChartFade;
    GameMode = ModeChartIntro;
    fade.alpha = 255;
    fade.state = LayerStateFadeOut;
    TransitionStart = Os().NowMs();
    fade.speed = kChartFadeSpeed;
    // A nonzero EffectFlag replaces two of the values just set: the start becomes 0 and alpha 15
    // instead of 255. The speed stays 4500, so this test must follow the defaults.
    if (UserSettings.EffectFlag != 0) {
      TransitionStart = 0;
      fade.alpha = kChartFadeAtOnceAlpha;
    }
    ScriptRunning = 0;
    ClickWaitCount = 1;
  }
  LoadChartDefinition(entry);
  return StepStop;
}

// i[0] picks the definition, i[1] the background, i[2] and i[3] the two sprite pictures, and i[4]
// an optional rule picture; i[5] and i[6] are stored as image ids. The lock is held until the
// return, picture loading included.
StepResult CommandSetupRChart(const ScriptCommandArgs& args) {
  const int32_t* i = args.i;
  RenderLockGuard lock(RenderLock);
  LoadFullScreenPicture(BackgroundPicture, 0, i[1]);
  AutoMode = 0;
  SkipMode = 0;
  ScriptRunning = 0;
  GameMode = ModeRChartIntro;
  LoadSpritePicture(i[2], PartsSheet, PartsSheetMask, ScreenWidth, ScreenHeight);
  LoadSpritePicture(i[3], LayerPictureB, LayerPictureBMask, ScreenWidth, ScreenHeight);
  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = LayerStateFadeOut;
  TransitionStart = Os().NowMs();
  fade.speed = kRChartFadeSpeed;
  // Zero means no rule picture and keeps the plain fade-out state. Otherwise the rule is loaded,
  // the mask is filled with 255 and the state is replaced, with start time and speed unchanged.
  if (i[4] != 0) {
    LoadFullScreenPicture(RulePicture, 1, i[4]);
    FillScreenBytes(TransitionMask, 255);
    fade.state = kRChartRuleFade;
  }
  LoadRChartDefinition(i[0]);
  fade.imageId = i[5];
  LayerTable[LayerParts].imageId = i[6];
  LayerTable[LayerParts].state = 0;
  LayerTable[LayerSecondBackground].imageId = 0;
  // Clears the state of the message layers and the click icon, so the mode does not start with
  // those left from the text screen.
  for (const int layer : {static_cast<int>(LayerClickIcon), static_cast<int>(LayerMessageWindow),
                          static_cast<int>(LayerMessageText), static_cast<int>(LayerNameWindow),
                          kQuickSaveMark})
    LayerTable[layer].state = 0;
  // Runs last, once the definition is loaded and the layers are set, and still under the lock.
  AnimateRChartItems();
  return StepClick;
}

StepResult CommandSetFullLogMode(const ScriptCommandArgs& args) {
  InitFullLog(args.i[0]);
  return StepStop;
}

}  // namespace tsumugi
