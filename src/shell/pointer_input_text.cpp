// The text modes: the hover and clicks of the message-window buttons, the
// click that counts down a click wait, and the last click that archives the
// message and lets the script run on.
#include <cstring>

#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "media/voice_replay.h"
#include "platform/platform.h"
#include "screen/compositor.h"
#include "screen/transition.h"
#include "script/side_menu.h"
#include "shell/pointer_input.h"
#include "shell/pointer_input_internal.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/confirm_box_open.h"
#include "system/game_commands.h"
#include "system/save_files.h"

namespace tsumugi::pointer {
namespace {

// The fixed areas that act while no click wait is pending.
constexpr int kSkipAreaLeft = 735, kSkipAreaRight = 799, kSkipAreaTop = 551, kSkipAreaBottom = 571;
// The same rectangle is written out again in pointer_input_waits.cpp for the history view, so both
// copies have to change together.
constexpr int kVoiceAreaLeft = 743, kVoiceAreaRight = 767, kVoiceAreaTop = 454,
              kVoiceAreaBottom = 474;
constexpr int32_t kChartFadeSpeed = 9500;
constexpr int32_t kModeFlagLitOffset = 30;

bool InArea(int px, int py, int left, int right, int top, int bottom) {
  return px >= left && px <= right && py >= top && py <= bottom;
}

// A click with no click wait pending: the fixed skip and voice areas, else
// the reveal or transition is cut short.
void ClickWithoutWait(int px, int py) {
  if (ButtonsShown() && InArea(px, py, kSkipAreaLeft, kSkipAreaRight, kSkipAreaTop, kSkipAreaBottom)) {
    FinishTransitionOnClick();
    SkipMode = SkipMode != 0 ? 0 : 1;
    AutoMode = 0;
    Os().FocusMainWindow();
  } else if (ButtonsShown() && MessageHistory.records[0].voice != 0 &&
             InArea(px, py, kVoiceAreaLeft, kVoiceAreaRight, kVoiceAreaTop, kVoiceAreaBottom)) {
    // A locked voice click is still swallowed here and does not cut the reveal short; with no
    // voice in record 0 the same click goes to the last branch instead.
    if (WindowButtonLock == 0) ReplayHistoryVoice();
  } else {
    FinishTransitionOnClick();
  }
}

// The message-window buttons while a click wait is pending. True when a
// button took the click (it then does not count).
bool ClickButton(int px, int py) {
  // The buttons are tested in a fixed order and the first hit decides, so an earlier button wins
  // where two overlap. A hit returns true even when the lock or an unmet condition stops its
  // action, which keeps the click from counting down the wait.
  const bool shown = ButtonsShown();
  const bool strip = StripKind() != 0;
  const bool locked = WindowButtonLock != 0;
  if (shown && Hit(LayoutSkip, px, py)) {
    if (locked) return true;
    // With skipping limited to read text, the click is taken but changes nothing on an unread
    // message. ModeTextFree is exempt from this check.
    if (GameMode != ModeTextFree && SkipHeldBackByUnreadText()) return true;
    AutoMode = 0;
    SkipMode = SkipMode != 0 ? 0 : 1;
    AdvanceByClick();
    return true;
  }
  if (shown && Hit(LayoutAuto, px, py)) {
    if (locked) return true;
    SkipMode = 0;
    AutoMode = AutoMode != 0 ? 0 : 1;
    AdvanceByClick();
    return true;
  }
  if (shown && Hit(LayoutVoice, px, py)) {
    if (!locked && MessageHistory.records[0].voice != 0) ReplayHistoryVoice();
    return true;
  }
  if (shown && Hit(LayoutErase, px, py)) {
    if (!locked) HideWindow();
    return true;
  }
  if (QuickButtonsExist() && strip && Hit(LayoutQuickSave, px, py)) {
    if (!locked && WindowShown()) QuickSaveGame();
    return true;
  }
  if (QuickButtonsExist() && strip && Hit(LayoutQuickLoad, px, py)) {
    if (!locked && WindowShown() && UserSettings.QuickSaveExists != 0)
      OpenConfirmBox(ConfirmQuickLoad, 0);
    return true;
  }
  if (WindowShown() && Hit(LayoutOption, px, py)) {
    if (!locked) RunGameCommand(CommandOptions);
    return true;
  }
  if (strip && WindowShown() && Hit(LayoutSave, px, py)) {
    if (!locked) {
      LayerTable[kQuickSaveMark].state = 0;
      RunGameCommand(CommandSaveScreen);
    }
    return true;
  }
  if (strip && WindowShown() && Hit(LayoutLoad, px, py)) {
    if (!locked) {
      LayerTable[kQuickSaveMark].state = 0;
      RunGameCommand(CommandLoadScreen);
    }
    return true;
  }
  if (WindowShown() && Hit(LayoutExit, px, py)) {
    if (!locked) RunGameCommand(CommandReturnToTitle);
    return true;
  }
  // The log button goes one message back, as the wheel does: into the
  // backlog screen once the script has set it up.
  if (WindowShown() && Hit(LayoutLog, px, py)) {
    if (!locked) RunGameCommand(CommandHistoryBack);
    return true;
  }
  if (ChartButtonHit(px, py)) {
    if (!locked) OpenRouteChart(kChartFadeSpeed);
    return true;
  }
  if (Hit(LayoutSideMenuLock, px, py)) {
    // Unlike the buttons around it, this one toggles even while WindowButtonLock is set. The
    // result is 0 or 1, which WindowButtonHover multiplies by the width to choose the picture.
    LayoutRecord& lock = WindowLayoutTable[LayoutSideMenuLock];
    lock.w11 = lock.w11 != 0 ? 0 : 1;
    return true;
  }
  if (ModeFlagButtonHit(px, py)) {
    if (!locked) {
      UserSettings.ModeFlag = UserSettings.ModeFlag != 0 ? 0 : 1;
      ModeFlagButton.litOffset = UserSettings.ModeFlag != 0 ? kModeFlagLitOffset : 0;
    }
    return true;
  }
  return false;
}

}  // namespace

const LayoutRecord& Button(int index) { return WindowLayoutTable[index]; }

bool Hit(int index, int px, int py) {
  return Button(index).enabled != 0 && Contains(Button(index), px, py);
}

bool ShownRecordHasVoice() {
  if (HistoryPosition < 0 || HistoryPosition >= kHistoryRecords) return false;
  return MessageHistory.records[HistoryPosition].voice != 0;
}

// The buttons share the one kButtonHighlight layer, so lighting one replaces whatever was lit.
// Place and size come from the record, the picture from the source corner the caller passes.
void ShowHighlight(const LayoutRecord& r, int32_t srcX, int32_t srcY) {
  LayerRecord& highlight = LayerTable[kButtonHighlight];
  highlight.x = r.x;
  highlight.y = r.y;
  highlight.width = r.width;
  highlight.height = r.height;
  highlight.srcX = srcX;
  highlight.srcY = srcY;
  highlight.alpha = 255;
  highlight.state = LayerStateShown;
}

bool ChartButtonHit(int px, int py) {
  return Button(LayoutChartGate).enabled != 0 && LayerTable[kChartButton].state != 0 &&
         Contains(LayerTable[kChartButton], px, py);
}

bool ModeFlagButtonHit(int px, int py) {
  const ModeFlagButtonRecord& b = ModeFlagButton;
  return b.enabled != 0 && px >= b.x && px <= b.x + b.w && py >= b.y && py <= b.y + b.h;
}

void OpenRouteChart(int32_t fadeSpeed) {
  RenderLockGuard lock(RenderLock);
  CaptureSceneAsBackground();
  // The current mode has to be kept before the next line overwrites it; the other way round
  // returnMode would hold ModeChartFadeOut.
  ConfirmBoxState.returnMode = GameMode;
  GameMode = ModeChartFadeOut;
  LayerRecord& fade = LayerTable[LayerScreenFade];
  fade.state = LayerStateFadeIn;
  fade.alpha = 0;
  fade.speed = fadeSpeed;
  TransitionStart = Os().NowMs();
  // The black cover the chart fades in over.
  std::fill(SystemSheetMask.begin(), SystemSheetMask.end(), uint8_t{0});
}

// SavedGameMode holds a single mode. Calling this while the window is already hidden would store
// ModeWindowHidden there and lose the mode to go back to.
void HideWindow() {
  SavedGameMode = GameMode;
  GameMode = ModeWindowHidden;
}

void ShowChartHighlight() {
  // The chart button's own highlight.
  constexpr LayerRecord kChartHighlight{415, 574, 469, 194, 72, 20, 255, 0, LayerStateShown, 0};
  LayerTable[kButtonHighlight] = kChartHighlight;
}

bool SkipHeldBackByUnreadText() {
  return UserSettings.SkipReadTextOnly == 1 && ReadTextAt(CurrentScriptNumber, MessageIndex) == 0;
}

void TextHover(int px, int py) {
  if (WindowButtonLock != 0) return;
  UpdateSideMenu(px, py);
  const bool waiting = ClickWaitCount != 0;
  // This clears the highlight and lights at most one button, so the log test below can take state
  // 0 to mean that nothing else was hit. During skipping it returns before clearing, which is why
  // that test checks SkipMode again.
  WindowButtonHover(px, py, waiting, false);
  // The log button acts only in the text modes, so only they light it.
  if (waiting && ButtonsShown() && SkipMode == 0 && LayerTable[kButtonHighlight].state == 0 &&
      Hit(LayoutLog, px, py))
    ShowHighlight(Button(LayoutLog), Button(LayoutLog).hoverSrcX, Button(LayoutLog).hoverSrcY);
}

void WindowButtonHover(int px, int py, bool waiting, bool eraseFirst) {
  if (!ButtonsShown() || SkipMode != 0) return;
  LayerTable[kButtonHighlight].state = 0;
  ModeFlagButton.hover = 0;
  const bool strip = StripKind() != 0;
  struct Candidate {
    int index;
    bool need;
  };
  // The voice button needs a voiced record but no pending wait, so it can light while text is
  // still being revealed.
  const Candidate voice{LayoutVoice, ShownRecordHasVoice()};
  const Candidate erase{LayoutErase, waiting};
  // Array order is priority: the first entry that is needed and hit gets the highlight. eraseFirst
  // swaps only the first two.
  const Candidate candidates[] = {
      eraseFirst ? erase : voice,
      eraseFirst ? voice : erase,
      {LayoutQuickSave, waiting && strip},
      {LayoutQuickLoad, waiting && strip},
      {LayoutAuto, waiting},
      {LayoutSkip, waiting},
      {LayoutSave, waiting && strip},
      {LayoutLoad, waiting && strip},
      {LayoutOption, waiting},
      {LayoutExit, waiting},
  };
  for (const Candidate& c : candidates) {
    if (!c.need || !Hit(c.index, px, py)) continue;
    ShowHighlight(Button(c.index), Button(c.index).hoverSrcX, Button(c.index).hoverSrcY);
    return;
  }
  if (waiting && ChartButtonHit(px, py)) {
    ShowChartHighlight();
    return;
  }
  if (waiting && Hit(LayoutSideMenuLock, px, py)) {
    const LayoutRecord& lock = Button(LayoutSideMenuLock);
    // The hover pictures of the two lock states lie side by side: with a width of 20, w11 = 1
    // reads 20 pixels further right than w11 = 0.
    ShowHighlight(lock, lock.hoverSrcX + lock.width * lock.w11, lock.hoverSrcY);
  }
}

void TextClick(int px, int py) {
  if (ClickWaitCount <= 0) {
    ClickWithoutWait(px, py);
    return;
  }
  if (ClickButton(px, py)) return;
  // Only clicks that no button took arrive here. With a count of 2 the first leaves 1 and does
  // nothing more; the second reaches 0 and ends the wait.
  ClickWaitCount -= 1;
  if (ClickWaitCount == 0) FinishTextClickWait();
}

void FinishTextClickWait() {
  {
    RenderLockGuard lock(RenderLock);
    if (IsStoryArchiveSelected()) {
      // SetReadTextAt ignores rows and columns outside the table.
      SetReadTextAt(CurrentScriptNumber, MessageIndex, 1);
      MessageIndex += 1;
    }
    MessageRecord* records = MessageHistory.records;
    // Shifting by one slot makes room at record 0 and drops the oldest record; the ranges overlap,
    // hence memmove. If the text is empty or its layer is off, the older records stay where they
    // are and record 0 is only cleared.
    if (records[0].text[0] != '\0' && LayerTable[LayerMessageText].state != 0)
      std::memmove(&records[1], &records[0], sizeof(MessageRecord) * (kHistoryRecords - 1));
    std::memset(&records[0], 0, sizeof(MessageRecord));
    HistoryPosition = 0;
  }
  if ((ClickWaitFlags & ClickWaitVoicePlaysOn) == 0) StopSoundChannels(SoundStopVoice);
  ClickWaitFlags = 0;
  LayerTable[LayerClickIcon].state = 0;
  // The JPEG-movie background's last frame comes with the JPEG movies.
  ScriptRunning = 1;
  AutoWaitStart = 0;
  AutoWaitDelay = 0;
  // A nonzero counter is used once: it replaces CommandCounter and is then zeroed, so that the
  // next wait does not jump with it. Zero leaves CommandCounter alone.
  if (ClickWaitResumeCounter != 0) {
    CommandCounter = ClickWaitResumeCounter;
    ClickWaitResumeCounter = 0;
  }
}

// A cancel during skip or auto only ends that mode and returns false. Otherwise the result is
// true, even when no wait is pending and the window stays as it is.
bool TextCancel() {
  if (SkipMode != 0 || AutoMode != 0) {
    SkipMode = 0;
    AutoMode = 0;
    return false;
  }
  if (ClickWaitCount > 0 && WindowShown()) HideWindow();
  return true;
}

void ChoiceCancel() {
  if (SkipMode == 1) {
    SkipMode = 0;
    // WindowButtonHover leaves the highlight alone while SkipMode is set, so one lit before
    // skipping began is cleared here.
    LayerTable[kButtonHighlight].state = 0;
    return;
  }
  HideWindow();
}

}  // namespace tsumugi::pointer
