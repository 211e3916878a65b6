// SetSelect and SetSelect++: the options as lines of the message text, all
// shown at once; SetSelect++ also starts the time gauge.
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_choice.h"
#include "script/commands_choice_internal.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

using namespace choice;

constexpr int32_t kTextChoiceX = 128;
// One gauge pixel per limit / 488 milliseconds.
constexpr int32_t kGaugePixels = 488;

// The message record takes the choice text in white; older records move
// down one place first when `pushHistory` (records 0-62 into 1-63, record
// 64 kept).
void RecordChoiceText(bool pushHistory) {
  MessageRecord* records = MessageHistory.records;
  if (pushHistory) std::memmove(&records[1], &records[0], sizeof(MessageRecord) * 63);
  std::memset(&records[0], 0, sizeof(MessageRecord));
}

StepResult SetTextChoice(const ScriptCommandArgs& args, bool timed) {
  const int n = CountOptions(args, kCommandStringSlots);
  if (!IsOptionCount(n)) return timed ? StepContinue : StepStop;
  RenderLockGuard lock(RenderLock);
  ChoiceText joined;
  JoinOptions(args, n, joined);
  const int glyphs = DrawChoiceText(joined, TextSheetGlyphs);
  LayerRecord& text = LayerTable[LayerMessageText];
  text.x = kTextChoiceX;
  text.state = LayerStateShown;
  text.alpha = 255;
  text.height = glyphs;
  text.speed = glyphs;

  const int32_t mode = GameMode;
  SavedGameMode = mode;
  // A game loaded into a choice sets it up again from its choice mode, the
  // four-way one included.
  const bool fromText = mode == ModeText || (mode >= ModeChoice2 && mode <= ModeChoice4);
  GameMode = (fromText ? ModeChoice2 - 2 : ModeChoice2Free - 2) + n;

  RecordChoiceText(timed);
  MessageRecord& record = MessageHistory.records[0];
  std::memcpy(record.text, joined, sizeof joined);
  record.colour[0] = record.colour[1] = record.colour[2] = 255;

  StopScriptForChoice();
  if (timed) {
    EnterKeyReleased = 0;
    ChoiceTimer.start = Os().NowMs();
    ChoiceTimer.limit = args.i[3];
    ChoiceTimer.msPerPixel = args.i[3] / kGaugePixels;
    ChoiceTimer.phase = ChoiceTimerCounting;
    return StepContinue;
  }
  ResetChoiceKeys();
  LayerTable[LayerClickIcon].state = 0;
  return StepStop;
}

}  // namespace

StepResult CommandSetSelect(const ScriptCommandArgs& args) { return SetTextChoice(args, false); }

StepResult CommandSetSelectPlusPlus(const ScriptCommandArgs& args) {
  return SetTextChoice(args, true);
}

}  // namespace tsumugi
