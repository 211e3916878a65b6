// The fades of the screens that run beside the scene: the route chart's
// cover, the character-mode change and the custom menu's opening.
#include <cstdint>

#include "common/game_state.h"
#include "platform/platform.h"
#include "screen/buffers.h"
#include "screen/chara_mode.h"
#include "screen/picture_archives.h"
#include "screen/timed_visuals.h"
#include "screen/transition_internal.h"
#include "script/script_state.h"
#include "shell/system_ini.h"
#include "system/confirm_box.h"
#include "system/custom_menu.h"
#include "system/route_chart.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

constexpr int kChartButtonRecord = 18;
constexpr int kCharaSlotRecord = LayerCharaMode;  // 40-42
constexpr int kCharaStripRecord = 43;             // 43-45
constexpr int kCharaChangeRecord = 46;
constexpr int kCharaChangeStripRecord = 47;
constexpr int32_t kCustomMenuCoverSpeed = 2800;
// The cover's state while the chart opened over the game is left.
constexpr int32_t kChartLeaveFade = 0x20;

// Falls from 255 as the fade level rises and is negative once the fade is over: level 255 gives 0
// and still shows a step, level 256 gives -1 and ends it. The 64-bit result keeps the subtraction
// from overflowing.
int64_t FadeOutLevel(int32_t speed) { return 255 - static_cast<int64_t>(FadeLevel(speed)); }

void CopyRectangle(LayerRecord& to, const LayerRecord& from) {
  to.x = from.x;
  to.y = from.y;
  to.width = from.width;
  to.height = from.height;
  to.srcX = from.srcX;
  to.srcY = from.srcY;
}

// The picture of the scene again after the chart drew over the buffers.
void ReloadScenePictures() {
  LoadFullScreenPicture(BackgroundPicture, 0, LayerTable[LayerBackground].imageId);
  // An imageId of 0 means the character layer is empty, so its buffers are left as they are.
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

// Steps the cover through one phase per tick, chosen by WaitLayer, GameMode and the cover's state
// bits. Returns false only on the tick on which the awaited fade-out ends and the chart's mode
// begins.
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
      // The cover's height is no size here but a flag that picks which of the two chart modes
      // follows.
      GameMode = cover.height != 0 ? ModeChartAlt : ModeChart;
      return false;
    }
  }
  if (GameMode != ModeChartFadeOut) return true;
  if (cover.state & LayerStateFadeIn) {
    const int level = FadeLevel(cover.speed);
    if (level > 255) {
      cover.alpha = 255;
      // The next chart is loaded while the cover is opaque, so the switch cannot be seen. The
      // fade-out is first stepped on the next tick.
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
    // Leaving the chart ends on a full cover. It is removed, the earlier mode restored and the
    // scene reloaded under one lock, so that no frame composed under it shows the chart's
    // leftovers.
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

// Two independent fades, told apart by which record has the fade-in bit; the picture's goes first
// and returns before the strip's is looked at.
void StepCharaModeChange() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& change = LayerTable[kCharaChangeRecord];
  LayerRecord& changeStrip = LayerTable[kCharaChangeStripRecord];
  if (change.state & LayerStateFadeIn) {
    const int level = FadeLevel(change.speed);
    const int32_t slot = changeStrip.imageId;
    // Stays null for a slot outside 0 to 2, which is why each use below tests it.
    LayerRecord* replaced =
        slot >= 0 && slot < kCharaModeSlots ? &LayerTable[kCharaSlotRecord + slot] : nullptr;
    if (level < 256) {
      change.alpha = level;
      if (level > 128 && replaced) replaced->alpha = 383 - level;
    } else if (level <= 384) {
      // The new picture is already opaque here and the old one fades on alone, from 127 at level
      // 256 to 0 at level 383.
      change.alpha = 255;
      if (replaced) replaced->alpha = 383 - level;
    } else {
      // Committed exactly as a click commits it.
      transition::CommitCharaModeChange();
    }
    return;
  }
  if (changeStrip.state & LayerStateFadeIn) {
    const int level = FadeLevel(changeStrip.speed);
    if (level < 256) {
      changeStrip.alpha = level;
      return;
    }
    const int32_t strip = changeStrip.imageId;
    if (strip >= kCharaStripRecord && strip < kCharaStripRecord + kCharaModeSlots) {
      LayerRecord& stripRecord = LayerTable[strip];
      CopyRectangle(stripRecord, changeStrip);
      // Without this bit the strip takes its new rectangle but keeps the state it had, so a hidden
      // strip stays hidden.
      if (changeStrip.state & 0x10) stripRecord.state = LayerStateShown;
      ResetBlinkCounters(strip - kCharaStripRecord);
    }
    changeStrip.state = 0;
    // Set last, after the strip's record is complete, since the script may change these records
    // once it runs.
    ScriptRunning = 1;
  }
}

// Two records share the work: the auxiliary one holds the phase and the menu to open, the screen
// cover holds the speed and the alpha. The menu is opened between the phases, when the level has
// passed 255.
void StepCustomMenuOpening() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& opening = AuxLayerTable[AuxCustomMenuFade];
  LayerRecord& cover = LayerTable[LayerScreenFade];
  // Common end of both ways in. Clearing the auxiliary state stops this routine from stepping
  // again.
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
    OpenCustomMenu(opening.imageId);
    opening.state = LayerStateFadeOut;
    // Restarts the clock, so that the fade-out begins at its full level instead of going on from
    // the elapsed fade-in.
    TransitionStart = Os().NowMs();
    // With the effect flag set or Control held the fade-out is dropped, and the menu's mode begins
    // in this same tick.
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
