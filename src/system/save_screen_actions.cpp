// The yes answers of the save and load questions: the save into a slot,
// and the fade from the load screen that ends in reading the slot's file.
#include <cstring>

#include "common/render_lock.h"
#include "media/sound_lines.h"
#include "platform/platform.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/sound.h"
#include "system/save_files.h"
#include "system/save_screen_internal.h"

namespace tsumugi {
namespace {

using save_screen::Screen;

constexpr int32_t kLoadFadeWait = 10;
constexpr int32_t kLoadFadeSpeed = 2000;
constexpr int kSoundLines = 5;

void Off(int index) { LayerTable[index].state = 0; }

void Clear(std::vector<uint8_t>& buffer) { std::fill(buffer.begin(), buffer.end(), uint8_t{0}); }

}  // namespace

bool SaveIntoSlot(int32_t record) {
  if (!save_screen::IsSlot(record)) return false;
  RenderLockGuard lock(RenderLock);
  const int32_t file = Screen.records[record].link;
  const LayerRecord highlight = HoverHighlight();
  // The thumbnail and the saved mode are those of the game under the screen.
  GameMode = Screen.returnMode;
  HoverHighlight().state = 0;
  const bool written = WriteSlotSave(file);
  RefreshSlotDate(file);
  GameMode = ModeSaveScreen;
  save_screen::RefreshSlot(record);
  HoverHighlight() = highlight;
  return written;
}

bool IsSlotLoadable(int32_t record) {
  return save_screen::IsSlot(record) &&
         IsRestorableSaveFile(SlotSavePath(Screen.records[record].link), SaveLayout::Slot);
}

bool BeginSlotLoad(int32_t record) {
  if (!save_screen::IsSlot(record)) return false;
  RenderLockGuard lock(RenderLock);
  for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow}) Off(index);
  LayerTable[LayerBackground].state = LayerStateShown;
  std::memset(JpegBackgroundState, 0, sizeof JpegBackgroundState);
  TempMovieState = {};
  FakeSavePoint = {};
  for (int line = 0; line < kSoundLines; ++line) StopSoundLine(line);

  if (GameMode != ModeCrossMenu && GameMode != ModeCrossMenuJump) GameMode = ModeLoading;
  WaitLayer = kLoadFadeWait;
  ScriptRunning = 0;
  PendingLoadFile = Screen.records[record].link;
  ClickWaitCount = 0;
  Off(LayerSecondBackground);
  ReturnEntry = 0;

  // The fade starts from the load screen as it stands.
  DrawSaveScreen();
  const size_t bytes = ScreenPictureBytes();
  if (FrameBuffer.size() >= bytes && BackgroundPicture.size() >= bytes)
    std::memcpy(BackgroundPicture.data(), FrameBuffer.data(), bytes);
  Off(LayerCharacterA);
  Off(LayerCharacterB);
  Clear(TransitionPicture);
  Clear(TransitionMask);

  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = LayerStateLoadFade;
  fade.alpha = 0;
  fade.imageId = 0;
  fade.speed = kLoadFadeSpeed;
  TransitionStart = Os().NowMs();
  BgmFadeFlags |= BgmFadeOut;
  HideHoverHighlight();
  RandomSeState.active = 0;
  Os().FocusMainWindow();
  return true;
}

}  // namespace tsumugi
