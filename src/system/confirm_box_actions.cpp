// What a yes answer does, by the kind of question. The fades set here end
// in the transition stepper, which returns to the title, jumps back or
// reads the save.
#include <algorithm>
#include <cstring>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "common/texts.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "screen/compositor.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "system/confirm_box.h"
#include "system/confirm_box_internal.h"
#include "system/disc_folder.h"
#include "system/save_files.h"
#include "system/save_screen.h"

namespace tsumugi {
namespace {

constexpr int32_t kBlankPicture = 8;
constexpr int32_t kLoadFadeWait = 10;
constexpr int32_t kBoxFadeSpeed = 4500;
constexpr int32_t kQuickLoadFadeSpeed = 5000;
constexpr int kQuickLoadRecord = 25;
constexpr int kQuickSaveMark = 26;
constexpr int32_t kStopVoiceAndEffects = 110;
constexpr int32_t kStopAllForQuickLoad = 125;
constexpr uint32_t kQuitSleepMs = 100;

void ClearHistoryZone() { std::memset(&MessageHistory, 0, sizeof MessageHistory); }

void Fill(std::vector<uint8_t>& buffer, uint8_t value) {
  std::fill(buffer.begin(), buffer.end(), value);
}

void Off(int index) { LayerTable[index].state = 0; }

void CharaModeLayersOff() {
  for (int index = LayerCharaMode; index <= LayerCharaMode + 5; ++index) Off(index);
}

// The screen fade of the box's answers: from now at its speed, or finished
// at once when the player asked for no effects.
void StartScreenFade(int32_t state, int32_t speed, bool honourEffectFlag) {
  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = state;
  fade.alpha = 0;
  fade.speed = speed;
  TransitionStart = Os().NowMs();
  if (honourEffectFlag && UserSettings.EffectFlag == 1) {
    fade.alpha = 255;
    TransitionStart = 0;
  }
}

void SetBlankBackground() {
  LayerTable[LayerBackground].state = LayerStateShown;
  LayerTable[LayerBackground].imageId = kBlankPicture;
}

void ReturnToTitleFade() {
  const int32_t previous = ConfirmBoxState.returnMode;
  {
    RenderLockGuard lock(RenderLock);
    if (previous == ModeCustomMenu) {
      // The chosen item stays on the picture that fades out.
      const LayerRecord& item = ConfirmBoxState.savedHighlight;
      confirm::CopyScreenRect(BackgroundPicture, item.x, item.y, PartsSheet, item.srcX, item.srcY,
                              item.width, item.height + 1);
    }
    // The route chart's own picture (DrawChartAndKeep) joins with the chart;
    // until then its background stands for it, as for the other screens.
    if (previous >= ModeSaveScreen && previous != ModeCustomMenu && previous != ModeRChart &&
        TransitionPicture.size() >= ScreenPictureBytes() &&
        BackgroundPicture.size() >= ScreenPictureBytes())
      std::memcpy(TransitionPicture.data(), BackgroundPicture.data(), ScreenPictureBytes());
    if (previous >= ModeSaveScreen) {
      for (int index : {LayerCharacterA, LayerCharacterB, LayerObjectPart, LayerNameWindow,
                        LayerMessageText})
        Off(index);
      LayerTable[LayerMessageWindow].state = 0;
      LayerTable[LayerMessageWindow].alpha = 0;
      CharaModeLayersOff();
    } else if (previous == ModeText) {
      Off(LayerNameWindow);
      Off(LayerMessageText);
    }
    StopSoundChannels(SoundStopVoice);
    ClearHistoryZone();
    // The cross menu's own jump modes run their fade themselves.
    GameMode = previous == ModeCrossMenu || previous == ModeCrossMenuJump ? previous : ModeLoading;
    WaitLayer = kLoadFadeWait;
    CommandCounter = 0;
    ClickWaitCount = 0;
    RandomSeState.active = 0;
    Fill(TransitionPicture, 0);
    Fill(TransitionMask, 0xFF);
    ScriptRunning = 0;
    SetBlankBackground();
    LayerTable[LayerAnimeWait] = {};
    for (int index : {LayerCharacterA, LayerCharacterB})
      if (LayerTable[index].state != 0) LayerTable[index].state = LayerStateShown;
    HistoryPosition = 0;
    StartScreenFade(LayerStateTitleFade, kBoxFadeSpeed, true);
  }
  StopSoundChannels(kStopVoiceAndEffects);
  TempMovieState = {};
}

void LoadListItem() {
  RenderLockGuard lock(RenderLock);
  GameMode = ConfirmBoxState.returnMode;
  RenderEnabled = 1;
  LayerTable[LayerClickIcon] = ConfirmBoxState.savedHighlight;
  CaptureSceneAsBackground();
  const int32_t slot = ConfirmBoxState.value;
  if (slot >= 0 && slot < kMenuTableSize) PendingLoadFile = MenuSlot[slot].target;
  Off(LayerParts);
  Off(kQuickSaveMark);
  GameMode = ModeLoading;
  WaitLayer = kLoadFadeWait;
  ClickWaitCount = 0;
  Fill(TransitionPicture, 0);
  Fill(TransitionMask, 0);
  StartScreenFade(LayerStateLoadFade, kBoxFadeSpeed, false);
  ClearHistoryZone();
}

void ReturnJump() {
  {
    RenderLockGuard lock(RenderLock);
    GameMode = ModeLoading;
    WaitLayer = kLoadFadeWait;
    CommandCounter = 0;
    ClickWaitCount = 0;
    Fill(TransitionPicture, 0);
    Fill(TransitionMask, 0xFF);
    SetBlankBackground();
    for (int index : {LayerMessageWindow, LayerNameWindow, LayerMessageText, LayerCharacterA,
                      LayerCharacterB, LayerClickIcon, LayerParts, LayerObjectPart})
      LayerTable[index] = {};
    for (int index = LayerCharaMode; index <= LayerCharaMode + 5; ++index) LayerTable[index] = {};
    AuxLayerTable[AuxConfirmReset] = {};
    HistoryPosition = 0;
    StartScreenFade(LayerStateReturnJump, kBoxFadeSpeed, true);
    RandomSeState.active = 0;
    ScriptRunning = 0;
    CallFrame = {};
  }
  StopSoundChannels(SoundStopVoice);
  StopSoundChannels(kStopVoiceAndEffects);
  ClearHistoryZone();
  TempMovieState = {};
}

bool DiscRetry() {
  if (!OpenDiscFolder(ConfirmBoxState.discFolder)) return false;
  RenderLockGuard lock(RenderLock);
  GameMode = ConfirmBoxState.returnMode;
  return true;
}

void SaveSlot() {
  RenderLockGuard lock(RenderLock);
  GameMode = ConfirmBoxState.returnMode;
  SaveIntoSlot(ConfirmBoxState.value);
  Off(LayerClickIcon);
}

// A slot file gone or spoilt since the page was read: the box closes as a
// no answer closes it, the slot shows what its file holds now, and a
// message says why nothing was loaded.
void RefuseSlotLoad() {
  const int32_t record = ConfirmBoxState.value;
  {
    RenderLockGuard lock(RenderLock);
    GameMode = ConfirmBoxState.returnMode;
    LayerTable[LayerClickIcon] = ConfirmBoxState.savedHighlight;
    ConfirmBoxState.savedHighlight = {};
    RefreshSaveScreenSlot(record);
  }
  Os().ShowMessageBox(kTextFileMissingCaption,
                      SlotSavePath(SaveScreenRecord(record).link), BoxIcon::Warning, true);
}

void LoadSlot() {
  if (!IsSlotLoadable(ConfirmBoxState.value)) {
    RefuseSlotLoad();
    return;
  }
  RenderLockGuard lock(RenderLock);
  StopSoundChannels(kStopVoiceAndEffects);
  ResetHistoryPosition();
  Off(kQuickSaveMark);
  LayerTable[LayerClickIcon] = ConfirmBoxState.savedHighlight;
  BeginSlotLoad(ConfirmBoxState.value);
  ConfirmBoxState.savedHighlight = {};
  Off(LayerClickIcon);
  CharaModeLayersOff();
}

// A quick save that cannot be loaded: the box closes as a no answer closes
// it, before the load fade has stopped or cleared anything.
void CloseWithoutLoading() {
  RenderLockGuard lock(RenderLock);
  GameMode = ConfirmBoxState.returnMode;
  LayerTable[LayerClickIcon] = ConfirmBoxState.savedHighlight;
  ConfirmBoxState.savedHighlight = {};
  if (ConfirmBoxState.movieStopped != 0) SetWindowsKeyLock(true);
}

void QuickLoadFade() {
  StopSoundChannels(SoundStopVoice);
  {
    RenderLockGuard lock(RenderLock);
    StopSoundChannels(kStopAllForQuickLoad);
    ResetHistoryPosition();
    Off(LayerParts);
    Off(LayerClickIcon);
    Off(kQuickSaveMark);
    GameMode = ModeLoading;
    WaitLayer = WaitQuickLoadFade;
    ClickWaitCount = 0;
    Fill(TransitionPicture, 0);
    Fill(TransitionMask, 0);
    LayerTable[kQuickLoadRecord].state = LayerStateLoadFade;
    LayerRecord& fade = LayerTable[LayerScreenFade];
    fade.alpha = 0;
    fade.speed = kQuickLoadFadeSpeed;
    TransitionStart = Os().NowMs();
  }
  ScriptRunning = 0;
  SlideShowRunning = 0;
  Off(LayerOverlay);
  Off(LayerObjectAnime);
}

}  // namespace

bool RunConfirmAction() {
  switch (ConfirmBoxState.kind) {
    case ConfirmReturnToTitle:
      ReturnToTitleFade();
      return true;
    case ConfirmQuitGame:
      // The box stays up until the loop sees the flag and the program ends.
      QuitFlag = 1;
      Os().SleepMs(kQuitSleepMs);
      return false;
    case ConfirmLoadListItem:
      LoadListItem();
      return true;
    case ConfirmReturnToTitleAlt:
    case ConfirmReturnToTitleSpecial:
      ReturnJump();
      return true;
    case ConfirmDiscRetry:
      return DiscRetry();
    case ConfirmSaveSlot:
      SaveSlot();
      return true;
    case ConfirmLoadSlot:
      LoadSlot();
      return true;
    case ConfirmQuickLoad:
      if (IsRestorableSaveFile(kQuickSaveFile, SaveLayout::Short))
        QuickLoadFade();
      else
        CloseWithoutLoading();
      return true;
    default:
      // No question open (or one no answer belongs to): the box closes.
      {
        RenderLockGuard lock(RenderLock);
        GameMode = ConfirmBoxState.returnMode;
      }
      return true;
  }
}

}  // namespace tsumugi
