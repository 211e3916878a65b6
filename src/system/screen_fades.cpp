// The fades of the system screens that open beside the scene: the route
// chart's cover and the custom menu's opening.
#include "system/screen_fades.h"

#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "screen/picture_archives.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/custom_menu.h"
#include "system/route_chart.h"

namespace tsumugi {
namespace {

// Index in LayerTable of the record whose imageId names the chart definition to load.
constexpr int kChartButtonRecord = 18;
constexpr int32_t kCustomMenuCoverSpeed = 2800;
// The cover's state while the chart opened over the game is left.
constexpr int32_t kChartLeaveFade = 0x20;

// Mirrors the rising level: 0 gives 255, 255 gives 0, and 256 gives -1, which callers take as the
// end of the fade.
int64_t FadeOutLevel(int32_t speed) { return 255 - static_cast<int64_t>(FadeLevel(speed)); }

// The picture of the scene again after the chart drew over the buffers.
void ReloadScenePictures() {
  LoadFullScreenPicture(BackgroundPicture, 0, LayerTable[LayerBackground].imageId);
  // An imageId of 0 means no character is shown, so there is no picture to load.
  if (LayerTable[LayerCharacterA].imageId != 0) {
    LoadSpritePicture(LayerTable[LayerCharacterA].imageId, LayerPictureA, LayerPictureAMask,
                      ScreenWidth, ScreenHeight);
  }
  if (LayerTable[LayerCharacterB].imageId != 0) {
    LoadSpritePicture(LayerTable[LayerCharacterB].imageId, LayerPictureB, LayerPictureBMask,
                      ScreenWidth, ScreenHeight);
  }
}

}  // namespace

// Returns false only in the step where the opening cover has gone and the chart's mode is set; in
// all other steps it returns true.
bool StepRouteChartFades() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& cover = LayerTable[LayerScreenFade];
  if (WaitLayer == WaitRouteChartFade && (cover.state & LayerStateFadeOut)) {
    const int64_t level = FadeOutLevel(cover.speed);
    if (level >= 0) {
      cover.alpha = static_cast<int32_t>(level);
    } else {
      cover.alpha = 0;
      cover.state = 0;
      cover.imageId = 0;
      WaitLayer = 0;
      // The cover's height serves as a flag here, choosing between the two chart modes.
      GameMode = cover.height != 0 ? ModeChartAlt : ModeChart;
      return false;
    }
  }
  if (GameMode != ModeChartFadeOut) return true;
  if (cover.state & LayerStateFadeIn) {
    const int level = FadeLevel(cover.speed);
    // Level 255 is still a step of the fade; from 256 on the cover is full. The chart is loaded at
    // that moment, hidden behind it, and the next steps uncover it.
    if (level > 255) {
      cover.alpha = 255;
      cover.state = LayerStateFadeOut;
      LoadChartDefinition(LayerTable[kChartButtonRecord].imageId);
      GameMode = ModeChartFadeOut;
    } else {
      cover.alpha = level;
    }
  } else if (cover.state & LayerStateFadeOut) {
    const int64_t level = FadeOutLevel(cover.speed);
    if (level < 0) {
      cover.alpha = 0;
      cover.state = 0;
      GameMode = ModeChartExit;
    } else {
      cover.alpha = static_cast<int32_t>(level);
    }
  } else if (cover.state & kChartLeaveFade) {
    const int level = FadeLevel(cover.speed);
    // Leaving runs the other way: the cover rises over the chart, then is dropped at once as the
    // mode returns and the scene's pictures are loaded again.
    if (level > 255) {
      cover.alpha = 0;
      cover.state = 0;
      GameMode = ConfirmBoxState.returnMode;
      ReloadScenePictures();
    } else {
      cover.alpha = level;
    }
  }
  return true;
}

// Two records work together: the state of `opening` holds the phase, while `cover` holds the speed
// and the alpha that is seen.
void StepCustomMenuOpening() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& opening = AuxLayerTable[AuxCustomMenuFade];
  LayerRecord& cover = LayerTable[LayerScreenFade];
  const auto opened = [&] {
    opening.state = 0;
    GameMode = ModeCustomMenu;
    cover.speed = kCustomMenuCoverSpeed;
    cover.alpha = 0;
    cover.state = 0;
  };
  if (opening.state & LayerStateFadeIn) {
    const int level = FadeLevel(cover.speed);
    if (level <= 255) {
      cover.alpha = level;
      return;
    }
    // Opened while the cover still hides the screen, so the change of picture is not seen.
    OpenCustomMenu(opening.imageId);
    opening.state = LayerStateFadeOut;
    // Restarts the timing for the fade-out, which would otherwise count on from the finished
    // fade-in.
    TransitionStart = Os().NowMs();
    // With EffectFlag set or Control held the fade-out is skipped: opened() clears the state set
    // just above and enters the menu in this same step. Only this path also clears the cover's
    // imageId.
    if (UserSettings.EffectFlag != 0 || Os().IsKeyDown(VkControl)) {
      opened();
      cover.imageId = 0;
    }
  } else if (opening.state & LayerStateFadeOut) {
    const int64_t level = FadeOutLevel(cover.speed);
    if (level < 0) {
      opened();
    } else {
      cover.alpha = static_cast<int32_t>(level);
    }
  }
}

}  // namespace tsumugi
