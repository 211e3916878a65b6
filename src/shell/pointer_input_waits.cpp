// The small waits of the pointer: the history view, the loading click, the
// one-button panel, the telop, the scene viewer, the click-wait mode, the
// movie view and the timed wait.
#include <algorithm>
#include <cstring>
#include <span>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "media/voice_replay.h"
#include "platform/platform.h"
#include "screen/name_plate.h"
#include "screen/picture_archives.h"
#include "screen/text_render.h"
#include "screen/timed_visuals.h"
#include "screen/transition.h"
#include "script/commands_message.h"
#include "script/scene_viewer.h"
#include "shell/pointer_input_internal.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi::pointer {
namespace {

constexpr int kVoiceLeft = 743, kVoiceRight = 767, kVoiceTop = 454, kVoiceBottom = 474;
constexpr LayerRecord kHistoryVoiceHighlight{743, 454, 206, 272, 24, 20, 255, 0, LayerStateShown, 0};
constexpr int32_t kPanelHoverSrcY = 230;
constexpr int32_t kPanelSrcY = 200;
constexpr int32_t kPanelFadeSpeed = 4500;
constexpr int32_t kViewerLeaveFadeSpeed = 4500;
constexpr int32_t kLoadFadeWait = 10;
constexpr int kMaxShownCharacters = 78;
constexpr int kPanelFirstScript = 100;
constexpr int kPanelLastScript = 163;

bool InVoiceArea(int px, int py) {
  return px >= kVoiceLeft && px <= kVoiceRight && py >= kVoiceTop && py <= kVoiceBottom;
}

// Counts one click of the pending wait; true when it was the last.
bool CountDown() {
  if (ClickWaitCount <= 0) return false;
  ClickWaitCount -= 1;
  return ClickWaitCount == 0;
}

// The live text drawn again after the view showed older records; the
// rasteriser gets a copy, as it rewrites full-width spaces.
void RedrawLiveText(bool choice) {
  const MessageRecord& source = choice ? ChoiceMessageCopy : MessageHistory.records[0];
  char text[kMessageTextBytes];
  std::memcpy(text, source.text, sizeof text);
  text[kMessageTextBytes - 1] = '\0';
  int count = 0;
  if (!choice && source.layoutFlag != 0) {
    count = RenderTextToSheetMeasured(text, TextSheetGlyphs, 1, 1);
  } else {
    count = std::min(RenderTextToSheet(text, TextSheetGlyphs, 1), kMaxShownCharacters);
  }
  LayerRecord& layer = LayerTable[LayerMessageText];
  layer.height = count;
  layer.speed = count;
  layer.imageId = 0;
  layer.alpha = 255;
  layer.state = LayerStateShown;
}

// The name window back on the live speaker, after the view showed the
// speakers of older records.
// The NameSheet cell here; a plate is loaded by the caller once the lock is
// released.
void ShowLiveSpeakerCell() {
  const int32_t speaker = MessageHistory.records[0].speaker;
  const int32_t mode = SavedGameMode;
  LayerRecord& name = LayerTable[LayerNameWindow];
  if ((mode >= ModeChoice2 && mode <= ModeChoice4) ||
      (mode >= ModeChoice2Free && mode <= ModeChoice4Free)) {
    name.srcX = 0;
    name.srcY = 0;
  } else {
    PlaceSpeakerCell(name, ClipSpeakerIndex(speaker));
  }
}

void CloseHistoryView(bool right) {
  {
    RenderLockGuard lock(RenderLock);
    const bool choice = IsChoiceMode(SavedGameMode);
    const int32_t floor = choice ? 1 : 0;
    const uint8_t* colour = MessageHistory.records[floor].colour;  // B, G, R
    FillTextColourSheet(colour[0], colour[1], colour[2]);
    if (right && TransitionPicture.size() == PartsSheet.size()) PartsSheet = TransitionPicture;
    RedrawLiveText(choice);
    if (NamePlateEnabled == 0) ShowLiveSpeakerCell();
    GameMode = SavedGameMode;
    HistoryPosition = floor;
  }
  // The plate load takes the lock itself and reports a missing archive
  // without holding it.
  if (NamePlateEnabled != 0) SetNameImage(MessageHistory.records[0].speaker, 0);
}

// The next panel background: the pictures of the ScriptButtonTable in turn,
// then the scene's own background again.
void ShowNextPanelBackground() {
  const int32_t entry = ReturnEntry;
  const bool inTable = entry >= 0 && entry < kScriptButtonEntries;
  const int32_t picture = inTable ? ScriptButtonTable[entry].picture : 0;
  if (picture != 0) {
    LoadFullScreenPicture(TransitionPicture, 0, picture);
    ReturnEntry = entry + 1;
  } else {
    LoadFullScreenPicture(TransitionPicture, 0, LayerTable[LayerBackground].imageId);
    ReturnEntry = 0;
  }
  RenderLockGuard lock(RenderLock);
  LayerRecord& second = LayerTable[LayerSecondBackground];
  second.state = LayerStatePanelChange;
  second.alpha = 0;
  second.speed = kPanelFadeSpeed;
  WaitLayer = LayerSecondBackground;
  TransitionStart = Os().NowMs();
  ClickWaitCount = 0;
}

void FinishPanelClickWait() {
  {
    RenderLockGuard lock(RenderLock);
    if (CurrentScriptNumber >= kPanelFirstScript && CurrentScriptNumber <= kPanelLastScript)
      SetReadTextAt(CurrentScriptNumber, MessageIndex, 1);
    MessageIndex += 1;
    MessageRecord* records = MessageHistory.records;
    std::memmove(&records[1], &records[0], sizeof(MessageRecord) * (kHistoryRecords - 2));
    std::memset(&records[0], 0, sizeof(MessageRecord));
  }
  StopSoundChannels(SoundStopVoice);
  LayerTable[LayerClickIcon].state = 0;
  ScriptRunning = 1;
}

}  // namespace

void HistoryViewHover(int px, int py) {
  LayerTable[kButtonHighlight].state = 0;
  if (InVoiceArea(px, py) && ShownRecordHasVoice()) LayerTable[kButtonHighlight] = kHistoryVoiceHighlight;
}

void HistoryViewClick(int px, int py, bool right) {
  if (!right && InVoiceArea(px, py)) {
    if (ShownRecordHasVoice()) ReplayHistoryVoice();
    return;
  }
  CloseHistoryView(right);
}

void LoadingClick() {
  if (!CountDown()) return;
  LayerTable[LayerClickIcon].state = 0;
  LayerTable[LayerMessageText].state = LayerStateTextReveal;
  WaitLayer = LayerMessageText;
  GameMode = SavedGameMode;
}

void PanelHover(int px, int py) {
  LayerRecord& panel = LayerTable[LayerModePanel];
  panel.srcY = Contains(panel, px, py) ? kPanelHoverSrcY : kPanelSrcY;
}

void PanelClick(int px, int py) {
  if (ClickWaitCount <= 0) {
    FinishTransitionOnClick();
    return;
  }
  if (Contains(LayerTable[LayerModePanel], px, py)) {
    ShowNextPanelBackground();
    return;
  }
  if (CountDown()) FinishPanelClickWait();
}

void TelopClick() {
  LayerRecord& telop = LayerTable[LayerTelop];
  if (ClickWaitCount > 0) {
    ClickWaitCount = 0;
    telop.srcX = 0;
    StopSoundChannels(SoundStopVoice);
    LayerTable[LayerClickIcon].state = 0;
    ScriptRunning = 1;
  } else if (telop.srcX == 0) {
    FinishTextEffects();
  }
}

// The click that ends the viewer's wait counts as a step forward.
void ViewerClick() {
  if (!CountDown()) return;
  ScriptRunning = 1;
  StepForwardView();
}

void ViewerLeave() {
  if (ClickWaitCount <= 0) return;
  RenderLockGuard lock(RenderLock);
  const int32_t script = PendingLoadFile != 0 ? PendingLoadFile : 1;
  JumpToScript(script);
  ClickWaitCount = 0;
  // The script really jumped to, so that its read marks land in its own row.
  CurrentScriptNumber = script;
  std::fill(TransitionPicture.begin(), TransitionPicture.end(), uint8_t{0});
  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = LayerStateFadeIn;
  fade.speed = kViewerLeaveFadeSpeed;
  TransitionStart = Os().NowMs();
  WaitLayer = kLoadFadeWait;
  GameMode = ModeLoading;
}

void WaitClick(bool right) {
  if (!right && ClickWaitCount <= 0) {
    FinishTransitionOnClick();
    return;
  }
  if (!CountDown()) return;
  WaitLayer = 0;
  ScriptRunning = 1;
}

void MovieWaitClick() {
  if (!CountDown()) return;
  ScriptRunning = 1;
  RenderEnabled = 1;
}

void TimedWaitClick() {
  if (!CountDown()) return;
  if (WaitLayer > 0 && WaitLayer < kLayerTableSize) {
    LayerTable[WaitLayer].state = 0;
    LayerTable[WaitLayer].alpha = 0;
  }
  WaitLayer = 0;
  GameMode = SavedGameMode;
  ScriptRunning = 1;
}

}  // namespace tsumugi::pointer

namespace tsumugi {

bool CountDownViewerWait() {
  if (ClickWaitCount <= 0) return true;
  ClickWaitCount -= 1;
  if (ClickWaitCount != 0) return true;
  // At 0 the viewer decides whether the wheel may step on.
  if (StepForwardView())
    ScriptRunning = 1;
  else
    ClickWaitCount = 1;
  return true;
}

}  // namespace tsumugi
