// The options screen and the save and load pages opened from the game.
#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "media/sound_lines.h"
#include "platform/platform.h"
#include "screen/compositor.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "system/game_commands_internal.h"
#include "system/options_screen.h"
#include "system/save_screen.h"

namespace tsumugi::game_commands {
namespace {

// The voice and every effect channel but the extra one.
constexpr int32_t kScreenStopMask = 125;
// The button highlight of the message window, which is the skip indicator
// while skipping.
constexpr int kSkipIndicator = 17;

void SkipIndicatorOff() { LayerTable[kSkipIndicator].state = 0; }

// Under RenderLock: the page read with the current mode to return to, the
// page's mode, and the shared hover highlight off.
void EnterPage(bool save, bool stopChannels, bool stopLines) {
  if (stopChannels) StopSoundChannels(kScreenStopMask);
  if (stopLines) StopAllSoundLines();
  LoadSaveScreenDefinition(save ? GetSaveScreenEntry() : GetLoadScreenEntry(), GameMode);
  GameMode = save ? ModeSaveScreen : ModeLoadScreen;
  LayerTable[LayerClickIcon].state = 0;
}

bool OpensFromWaitingGame(int32_t mode) {
  if (mode == ModeText) return ClickWaitCount != 0;
  return mode == ModeChoice2 || mode == ModeChoice3 || mode == ModeChoice4 ||
         mode == ModeChoiceWindow || mode == ModeCustomSelect;
}

}  // namespace

bool OpenOptions() {
  const int32_t mode = GameMode;
  if (mode == ModeWaitClick || mode == ModeOptions || mode == ModeSaveScreen ||
      mode == ModeLoadScreen)
    return true;
  if (mode == ModeMovie && LayerTable[LayerMovie].state == 0) return true;
  {
    RenderLockGuard lock(RenderLock);
    StopSoundChannels(kScreenStopMask);
    StopAllSoundLines();
    // The scene as it stands is the screen's background.
    ComposeSceneFrame();
    OptionsReturnState = {GameMode, WaitLayer, ScriptRunning, HistoryPosition};
    ScriptRunning = 0;
    OpenOptionsScreen();
    WaitLayer = 0;
    GameMode = ModeOptions;
  }
  Os().FocusMainWindow();
  return true;
}

bool OpenSavePage(bool save) {
  SkipMode = 0;
  if (SaveMenuClosed != 0) return true;
  const int32_t mode = GameMode;
  if (OpensFromWaitingGame(mode)) {
    AutoMode = 0;
    SkipIndicatorOff();
    RenderLockGuard lock(RenderLock);
    EnterPage(save, true, true);
  } else if (mode == ModeTempMovie) {
    // Refused while the background layer holds its plain shown state.
    if (LayerTable[LayerBackground].state == LayerStateShown) return false;
    AutoMode = 0;
    SkipIndicatorOff();
    RenderLockGuard lock(RenderLock);
    EnterPage(save, false, save);
  } else if (mode == ModeCustomMenu) {
    RenderLockGuard lock(RenderLock);
    EnterPage(save, true, true);
    if (save) SkipIndicatorOff();
  } else if (mode == ModeRChart) {
    RenderLockGuard lock(RenderLock);
    EnterPage(save, true, true);
  }
  return true;
}

}  // namespace tsumugi::game_commands
