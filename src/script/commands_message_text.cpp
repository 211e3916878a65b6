// SetMessage, AddMessage, EraseMessage and SetFontPosition: the message text
// into the sheets and the text layer, its reveal over time, its fade-out and
// its place.
#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "script/commands_message.h"
#include "script/commands_message_internal.h"
#include "script/message_record.h"
#include "script/strings.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

using namespace message;

// SetMessage命令の文字列がありません。
constexpr char kTextNoMessageText[] =
    "SetMessage\x96\xbd\x97\xdf\x82\xcc\x95\xb6\x8e\x9a\x97\xf1\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
    "\x82\xb9\x82\xf1\x81" "B";
// 文字数エラー
constexpr char kTextCharacterCountCaption[] = "\x95\xb6\x8e\x9a\x90\x94\x83G\x83\x89\x81[";

void ClearTextMarks() {
  std::memset(TextLineStarts, 0, sizeof TextLineStarts);
  std::memset(TextWaitPoints, 0, sizeof TextWaitPoints);
}

// Record 0 emptied, except what the commands before the message set for it.
void ClearCurrentRecordForMessage() {
  MessageRecord& record = MessageHistory.records[0];
  const MessageRecord kept = record;
  std::memset(&record, 0, sizeof record);
  record.speaker = kept.speaker;
  record.voice = kept.voice;
  record.voiceCharacter = kept.voiceCharacter;
  record.voicePan = kept.voicePan;
  record.soundEffect = kept.soundEffect;
  record.soundEffectSlot = kept.soundEffectSlot;
}

bool IsCurrentMessageMarkedRead() { return ReadTextAt(CurrentScriptNumber, MessageIndex) != 0; }

// The whole text shown at once: step 1 and no start time.
void ShowAll(LayerRecord& text, int count) {
  text.srcX = 1;
  text.speed = count;
  text.width = 0;
}

// The start time of a reveal that has already shown `shown` characters.
int32_t RevealStartFor(uint32_t now, int32_t step, int32_t shown) {
  const uint32_t elapsed = static_cast<uint32_t>(10 * int64_t{step} * shown);
  return static_cast<int32_t>(now - elapsed);
}

}  // namespace

StepResult CommandSetMessage(const ScriptCommandArgs& args) {
  RenderLock.lock();
  FillTextColourSheet(static_cast<uint8_t>(args.i[2]), static_cast<uint8_t>(args.i[1]),
                      static_cast<uint8_t>(args.i[0]));
  ClearTextMarks();
  ClearCurrentRecordForMessage();
  PlaceClickIcon();
  MessageRecord& record = MessageHistory.records[0];
  if (args.i[3] != 0) {
    std::memset(record.charAdvance, 0, sizeof record.charAdvance);
    std::memset(record.lineNumbers, 0, sizeof record.lineNumbers);
    record.layoutFlag = 1;
  } else {
    record.layoutFlag = 0;
  }

  char rendered[512];
  const int count = RenderMessageText(args.s[0], rendered);
  if (count <= 0) {
    // The box waits for the player: the render thread must not wait with it.
    RenderLock.unlock();
    Os().ShowMessageBox(kTextCharacterCountCaption, kTextNoMessageText, BoxIcon::None,
                        Os().HasMainWindow());
    return StepContinue;
  }

  LayerRecord& text = LayerTable[LayerMessageText];
  text.height = count;
  text.imageId = 0;
  text.alpha = 255;
  text.speed = 0;
  text.srcY = 0;
  text.state = LayerStateTextReveal;
  WaitLayer = LayerMessageText;
  ScriptRunning = 0;

  int32_t step = 1;
  bool allShown = true;
  if (SkipMode != 0 || Os().IsKeyDown(VkControl)) {
    text.state = LayerStateShown;
    WaitLayer = 0;
  } else if (UserSettings.FontFlag == 0 && GameMode == ModeTextFree) {
  } else if (UserSettings.FontFlag == 0 && IsCurrentMessageMarkedRead() &&
             IsStoryArchiveSelected()) {
  } else {
    step = RevealStepFor(UserSettings.FontRank);
    allShown = UserSettings.FontRank == 0 || (CallFrame.InCall != 0 && UserSettings.FontFlag == 0);
    if (allShown) step = 1;
  }
  text.srcX = step;

  CopyString512(record.text, rendered);
  record.colour[0] = static_cast<uint8_t>(args.i[2]);
  record.colour[1] = static_cast<uint8_t>(args.i[1]);
  record.colour[2] = static_cast<uint8_t>(args.i[0]);
  BuildRevealText(record.text);

  if (allShown) {
    ShowAll(text, count);
  } else {
    const uint32_t now = Os().NowMs();
    text.width = static_cast<int32_t>(now);
    // A start count outside the text would start the reveal in the future
    // or past its end.
    const int32_t head = std::clamp<int32_t>(args.i[4], 0, count);
    if (head != 0) {
      text.speed = head;
      text.srcY = head;
      text.width = RevealStartFor(now, step, head);
    }
  }
  RenderLock.unlock();
  return StepContinue;
}

StepResult CommandAddMessage(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  ClearTextMarks();
  char joined[kMaxJoinedMessageBytes + 1] = {};
  MessageRecord* records = MessageHistory.records;
  if (records[0].text[0] == '\0') {
    // The message was archived by its last click: it becomes current again.
    if (MessageIndex > 0) --MessageIndex;
    CopyString200(joined, FieldText(records[1].text));
    std::memmove(&records[0], &records[1], sizeof(MessageRecord) * 63);
  } else {
    CopyString200(joined, FieldText(records[0].text));
  }
  AppendString200(joined, args.s[0]);

  char rendered[512];
  const int count = std::max(RenderMessageText(joined, rendered), 0);
  LayerRecord& text = LayerTable[LayerMessageText];
  text.height = count;
  text.imageId = 0;
  text.alpha = 255;
  text.state = LayerStateTextReveal;
  WaitLayer = LayerMessageText;
  ScriptRunning = 0;
  const bool atOnce = SkipMode != 0 || (UserSettings.FontFlag == 0 && IsCurrentMessageMarkedRead()) ||
                      UserSettings.FontRank == 0 ||
                      (CallFrame.InCall != 0 && UserSettings.FontFlag == 0);
  if (atOnce) {
    ShowAll(text, count);
  } else {
    // The earlier part stays shown: the count and start time go on.
    text.srcX = RevealStepFor(UserSettings.FontRank);
  }
  CopyString512(records[0].text, rendered);
  BuildRevealText(records[0].text);
  return StepStop;
}

StepResult CommandEraseMessage(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& text = LayerTable[LayerMessageText];
  if (args.i[0] == 0) {
    text.state = 0;
    text.alpha = 0;
    return StepContinue;
  }
  text.state = LayerStateTextFadeOut;
  text.imageId = FadeSpeedFor(args.i[0]);
  TransitionStart = Os().NowMs();
  WaitLayer = LayerMessageText;
  ScriptRunning = 0;
  return StepStop;
}

StepResult CommandSetFontPosition(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  message::SetFontPosition(args.i[0], args.i[1]);
  return StepStop;
}

}  // namespace tsumugi
