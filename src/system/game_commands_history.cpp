// The in-window history view: one message back or forward at a time, the
// window showing the older record's text and speaker in the history colour.
#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/name_plate.h"
#include "screen/text_render.h"
#include "script/commands_message.h"
#include "script/full_log.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "system/game_commands_internal.h"

namespace tsumugi::game_commands {
namespace {

constexpr int32_t kLastHistoryPosition = 63;
constexpr int kMaxShownCharacters = 78;
// The colour of older text (B, G, R).
constexpr uint8_t kHistoryB = 115, kHistoryG = 232, kHistoryR = 253;
// A point of the backlog's older arrow.
constexpr int kFullLogOlderX = 740, kFullLogOlderY = 30;

bool IsChoice(int32_t mode) {
  return (mode >= ModeChoice2 && mode <= ModeChoice4) || mode == ModeChoiceWindow ||
         (mode >= ModeChoice2Free && mode <= ModeChoice4Free);
}

bool OneOf(int32_t mode, std::initializer_list<int32_t> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

bool HasText(int32_t record) {
  return record >= 0 && record < kHistoryRecords && MessageHistory.records[record].text[0] != '\0';
}

void FillColourOf(const MessageRecord& record) {
  FillTextColourSheet(record.colour[0], record.colour[1], record.colour[2]);
}

// The PartsSheet is put aside for the time of the view and given back when
// it closes.
void CopyPicture(const PictureBuffer& from, PictureBuffer& to) {
  std::memcpy(to.data(), from.data(), std::min(from.size(), to.size()));
}

void OpenView() {
  LayerTable[LayerClickIcon].imageId = static_cast<int32_t>(Os().NowMs());
  FillTextColourSheet(kHistoryB, kHistoryG, kHistoryR);
  CopyPicture(PartsSheet, TransitionPicture);
  SavedGameMode = GameMode;
  GameMode = ModeHistoryView;
  SkipMode = 0;
}

// The name window on the speaker's cell; a plate is loaded by the caller
// once the lock is released. True when a plate is to be loaded.
bool ShowSpeakerCell(int32_t speaker) {
  if (NamePlateEnabled != 0) return true;
  PlaceSpeakerCell(LayerTable[LayerNameWindow], ClipSpeakerIndex(speaker));
  return false;
}

// Under RenderLock: record `p` in the window. True when its speaker's plate
// is still to be loaded.
bool ShowRecord(int32_t p) {
  const MessageRecord& record = MessageHistory.records[p];
  ShowRecordText(record);
  return ShowSpeakerCell(record.speaker);
}

void LoadPlate(bool pending, int32_t speaker) {
  // The plate load takes the lock itself and reports a missing archive.
  if (pending) SetNameImage(speaker, 0);
}

bool HistoryBackInFullLog() {
  const int32_t mode = GameMode;
  if (OneOf(mode, {ModeText, ModeTextFree, ModeHistoryView, ModeChoice2, ModeChoice3,
                   ModeButtonPanel, ModeButtonPanelFree, ModeChoiceWindow, ModeCustomSelect})) {
    OpenFullLog();
  } else if (mode == ModeFullLog) {
    RenderLockGuard lock(RenderLock);
    ClickFullLog(kFullLogOlderX, kFullLogOlderY);
  }
  return true;
}

}  // namespace

void ShowRecordText(const MessageRecord& record) {
  // The rasteriser rewrites full-width spaces: it gets a copy.
  char text[kMessageTextBytes];
  std::memcpy(text, record.text, sizeof text);
  text[kMessageTextBytes - 1] = '\0';
  int count = 0;
  if (record.layoutFlag != 0) {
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

bool HistoryBack() {
  if (Os().IsKeyDown(VkControl) || GameMode == ModeSceneViewer ||
      LayerTable[LayerMessageText].state == 0)
    return true;
  if (IsFullLogMode()) return HistoryBackInFullLog();

  const int32_t p = HistoryPosition;
  if (p < 0 || p >= kLastHistoryPosition) return true;
  const bool olderText = HasText(p + 1);
  bool platePending = false;
  int32_t speaker = 0;
  if (olderText && ClickWaitCount > 0) {
    if (!OneOf(GameMode, {ModeText, ModeTextFree, ModeHistoryView, ModeChoice2, ModeChoice3,
                          ModeChoiceWindow, ModeCustomSelect}))
      return false;
    RenderLockGuard lock(RenderLock);
    if (LayerTable[LayerMessageText].state == 0) return false;
    HistoryPosition = p + 1;
    if (HistoryPosition == 1) OpenView();
    platePending = ShowRecord(HistoryPosition);
    speaker = MessageHistory.records[HistoryPosition].speaker;
    AutoMode = 0;
    SkipMode = 0;
  } else {
    // No click wait, as in a choice, whose question already stands in
    // record 1.
    if (!olderText) return true;
    if (!OneOf(GameMode, {ModeHistoryView, ModeChoice2, ModeChoice3, ModeChoice4,
                          ModeChoiceWindow, ModeChoice2Free, ModeChoice3Free, ModeChoice4Free,
                          ModeCustomSelect}))
      return true;
    RenderLockGuard lock(RenderLock);
    HistoryPosition = p + 1;
    if (HistoryPosition == 2) OpenView();
    platePending = ShowRecord(HistoryPosition);
    speaker = MessageHistory.records[HistoryPosition].speaker;
    AutoMode = 0;
    SkipMode = 0;
  }
  LoadPlate(platePending, speaker);
  return true;
}

bool HistoryForward() {
  if (GameMode != ModeHistoryView) return true;
  const bool choice = IsChoice(SavedGameMode);
  const int32_t floor = choice ? 1 : 0;
  // A position past the history (a damaged save) has nothing to step to.
  if (HistoryPosition <= floor || HistoryPosition > kLastHistoryPosition) return true;
  bool platePending = false;
  int32_t speaker = 0;
  {
    RenderLockGuard lock(RenderLock);
    HistoryPosition -= 1;
    const int32_t p = HistoryPosition;
    MessageRecord& record = MessageHistory.records[p];
    const bool remeasure = p == 0 && record.layoutFlag != 0;
    if (remeasure) {
      std::memset(record.charAdvance, 0, sizeof record.charAdvance);
      std::memset(record.lineNumbers, 0, sizeof record.lineNumbers);
    }
    platePending = ShowRecord(p);
    speaker = record.speaker;
    if (remeasure) BuildCharOffsets();
    if (p == floor) {
      if (choice) {
        speaker = MessageHistory.records[0].speaker;
        platePending = ShowSpeakerCell(speaker);
        ShowRecordText(ChoiceMessageCopy);
      }
      FillColourOf(MessageHistory.records[floor]);
      CopyPicture(TransitionPicture, PartsSheet);
      GameMode = SavedGameMode;
      if (floor == 0) HistoryPosition = 0;
    }
  }
  LoadPlate(platePending, speaker);
  return true;
}

}  // namespace tsumugi::game_commands
