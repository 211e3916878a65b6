// SetTelopMessage and EraseTelopMessage: the telop's text, revealed and
// taken away by one of its effects.
#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_message.h"
#include "script/commands_message_internal.h"
#include "script/commands_mode.h"
#include "script/message_record.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

bool CtrlHeld() { return Os().IsKeyDown(VkControl); }

// Undoes the wait as well as completing the text, so it has to run after the command has set
// WaitLayer and cleared ScriptRunning. A text of 20 characters gets a shown count of 20.
void ShowAllNow(LayerRecord& text, int count) {
  text.state = LayerStateShown;
  text.srcX = 1;
  text.speed = count;
  WaitLayer = 0;
  ScriptRunning = 1;
}

// Kind 4 reveals as a message does; true when the text is shown whole (the
// reveal then ends at its next step).
bool RevealAsMessage(LayerRecord& text, int count) {
  // Skipping and Ctrl release the script at once, whereas the cases below keep the reveal state
  // and the wait until the frame update ends them.
  if (SkipMode != 0 || CtrlHeld()) {
    ShowAllNow(text, count);
    return true;
  }
  // With FontFlag on, only a FontRank of 0 shows the text whole. Inside a call with rank 2,
  // FontFlag 0 shows everything, while FontFlag 1 reveals with step 6.
  const bool fontFlagOff = UserSettings.FontFlag == 0;
  const bool whole =
      (fontFlagOff && GameMode == ModeTextFree) ||
      (fontFlagOff && ReadTextAt(CurrentScriptNumber, MessageIndex) != 0 &&
       IsStoryArchiveSelected()) ||
      UserSettings.FontRank == 0 || (CallFrame.InCall != 0 && fontFlagOff);
  if (whole) {
    text.srcX = 1;
    text.speed = count;
    return true;
  }
  text.srcX = message::RevealStepFor(UserSettings.FontRank);
  return false;
}

// The text step and the telop's fade speed of an erase speed argument.
struct EraseSpeed {
  int32_t step;
  int32_t speed;
};
// The steps are those RevealStepFor gives for ranks 1 to 3, and the speeds match FadeSpeedFor.
// Zero never arrives here, because the erase command returns first.
EraseSpeed EraseSpeedFor(int32_t argument) {
  switch (argument) {
    case 1:
      return {3, 1593};
    case 2:
      return {6, 2800};
    case 3:
      return {12, 4500};
    default:
      return {12, 6200};
  }
}

}  // namespace

// Sets up a plain timed reveal first, then lets the kind and finally a held Ctrl override it.
// Nothing is written to the message history.
StepResult CommandSetTelopMessage(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  FillTextColourSheet(static_cast<uint8_t>(args.i[2]), static_cast<uint8_t>(args.i[1]),
                      static_cast<uint8_t>(args.i[0]));
  LayerRecord& text = LayerTable[LayerMessageText];
  LayerRecord& telop = LayerTable[LayerTelop];
  text.x = args.i[3];
  text.y = args.i[4];
  std::memset(TextLineStarts, 0, sizeof TextLineStarts);
  std::memset(TextWaitPoints, 0, sizeof TextWaitPoints);
  telop.width = args.i[5];
  telop.height = args.i[6];
  char rendered[512];
  // Unlike CommandSetMessage, an empty text is accepted: it goes on with a count of 0 and shows no
  // message box.
  const int count = std::max(message::RenderMessageText(args.s[0], rendered), 0);

  text.height = count;
  text.imageId = 0;
  text.alpha = 255;
  text.speed = 0;
  text.srcY = 0;
  text.srcX = 0;
  text.state = LayerStateTextReveal;
  WaitLayer = LayerMessageText;
  ScriptRunning = 0;

  const int32_t kind = args.i[7];
  bool allShown = false;
  switch (kind) {
    case 0:
      ShowAllNow(text, count);
      allShown = true;
      break;
    case 1:
      // Steps are in tens of milliseconds per character, so kinds 1 to 3 take 30, 60 and 120 ms
      // each; 20 characters of kind 2 need 1200 ms.
      text.srcX = 3;
      break;
    case 2:
      text.srcX = 6;
      break;
    case 3:
      text.srcX = 12;
      break;
    case 4:
      allShown = RevealAsMessage(text, count);
      break;
    case 5:
    case 6:
    case 7:
      // The frame update fades the characters in one by one and lets the
      // script run at the end.
      telop.speed = kind == 5 ? 50 : kind == 6 ? 75 : 100;
      telop.state = TelopTextCharFadeIn;
      text.state = TelopTextCharFadeIn;
      // ScriptRunning stays 0, so the script is still halted although no layer is named as the one
      // waited for.
      WaitLayer = 0;
      break;
    default:
      break;
  }
  if (args.i[8] != 0) {
    telop.srcX = 1;  // Ctrl cannot cut this one short
  } else if (CtrlHeld()) {
    ShowAllNow(text, count);
    allShown = true;
  }
  std::memset(RevealText, 0, kRevealTextBytes);
  const bool fadesIn = kind >= 5 && kind <= 7;
  // For a timed reveal, width carries the start time. Text shown whole and the character fades
  // have none and get 0.
  text.width = allShown || fadesIn ? 0 : static_cast<int32_t>(Os().NowMs());
  return StepContinue;
}

StepResult CommandEraseTelopMessage(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& telop = LayerTable[LayerTelop];
  LayerRecord& text = LayerTable[LayerMessageText];
  // One reading serves both TransitionStart and the text's own start time, so the two run from the
  // same moment.
  const uint32_t now = Os().NowMs();
  telop.speed = 0;
  TransitionStart = now;
  if (args.i[0] == 0) {
    telop.state = 0;
    text.state = 0;
    TransitionStart = 0;
    return StepContinue;
  }
  const EraseSpeed erase = EraseSpeedFor(args.i[0]);
  text.srcX = erase.step;
  telop.speed = erase.speed;
  ScriptRunning = 0;
  const int32_t flag = args.i[2];
  switch (args.i[1]) {
    case 0:
      telop.state = text.state = TelopTextFadeOut;
      break;
    case 1:
      telop.state = text.state = TelopTextTypewriter;
      // The count and start time begin again, since the values left by the reveal would put the
      // effect at its end.
      text.speed = 0;
      text.width = static_cast<int32_t>(now);
      break;
    case 2:
      telop.state = text.state = TelopTextTypewriterTail;
      text.speed = 0;
      text.width = static_cast<int32_t>(now);
      // Replaces the speed chosen from the first argument, while the step stays. Arguments 1, 2, 1
      // give step 3 and speed 6, not 1593.
      telop.speed = flag == 0 ? 12 : flag == 1 ? 6 : 3;
      break;
    case 3:
      telop.state = text.state = TelopTextCharFadeOut;
      text.speed = 0;
      // Here width starts at 255 and is no start time, unlike in the two typewriter effects.
      text.width = 255;
      telop.speed = flag == 1 ? 75 : 100;
      break;
    default:
      break;
  }
  // The flag also decides whether Ctrl counts. At 0 a held Ctrl drops the text at once, keeps the
  // caption picture shown and lets the script run; any other value sets the same telop mark as
  // CommandSetTelopMessage does.
  if (flag == 0 && CtrlHeld()) {
    telop.state = LayerStateShown;
    text.state = 0;
    ScriptRunning = 1;
  } else if (flag != 0) {
    telop.srcX = 1;
  }
  return StepStop;
}

}  // namespace tsumugi
