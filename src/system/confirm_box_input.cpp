// The pointer and the keys on the box: the hovered button lit, the answers.
#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/presentation.h"
#include "system/confirm_box.h"
#include "system/confirm_box_internal.h"

namespace tsumugi {
namespace {

// Both edges count: the buttons span x .. x + 128 and y .. y + 24.
bool OnButton(int buttonX, int x, int y) {
  return x >= buttonX && x <= buttonX + kConfirmButtonWidth && y >= kConfirmButtonY &&
         y <= kConfirmButtonY + kConfirmButtonHeight;
}

int32_t ButtonAt(int x, int y) {
  // Yes takes x 232-360 and no 440-568, so a point never hits both.
  if (OnButton(kConfirmYesX, x, y)) return ConfirmYes;
  if (OnButton(kConfirmNoX, x, y)) return ConfirmNo;
  return ConfirmNone;
}

// Borrows the click icon's record, which DrawConfirmBox reads; OpenConfirmBox has kept the
// screen's own contents in savedHighlight.
void LightButton(int32_t button) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& highlight = LayerTable[LayerClickIcon];
  highlight.x = button == ConfirmYes ? kConfirmYesX : kConfirmNoX;
  highlight.y = kConfirmButtonY;
  highlight.srcX = button == ConfirmYes ? 0 : kConfirmButtonWidth;
  highlight.srcY = kConfirmButtonArtY;
  highlight.width = kConfirmButtonWidth;
  highlight.height = kConfirmButtonHeight;
  highlight.alpha = 255;
  highlight.state = LayerStateShown;
  // Holds the button's number here, not a speed.
  highlight.speed = button;
}

void AnswerNo() {
  PlayGameSound(SoundKindSysClick, 9);
  RenderLockGuard lock(RenderLock);
  // Must come before CloseConfirmState, which overwrites returnMode. That call takes RenderLock
  // again while it is held here, so the lock has to be re-entrant.
  GameMode = ConfirmBoxState.returnMode;
  LayerTable[LayerClickIcon] = ConfirmBoxState.savedHighlight;
  ConfirmBoxState.savedHighlight = {};
  confirm::CloseConfirmState();
  if (ConfirmBoxState.movieStopped != 0) SetWindowsKeyLock(true);
}

void AnswerYes() {
  // The quit goes without a click: the program ends at once.
  if (ConfirmBoxState.kind != ConfirmQuitGame) PlayGameSound(SoundKindSysClick, 9);
  // On false (quitting, or the disc folder not opened) kind and returnMode stay, so the box can be
  // answered again.
  if (RunConfirmAction()) confirm::CloseConfirmState();
}

}  // namespace

namespace confirm {

void CloseConfirmState() {
  RenderLockGuard lock(RenderLock);
  ConfirmBoxState.kind = 0;
  // OpenConfirmBox pushed the older mode into outerReturnMode; this pops it, one level deep.
  ConfirmBoxState.returnMode = ConfirmBoxState.outerReturnMode;
  ConfirmBoxState.outerReturnMode = 0;
}

}  // namespace confirm

bool HoverConfirmBox(int x, int y) {
  const int32_t button = ButtonAt(x, y);
  if (button == ConfirmNone) {
    RenderLockGuard lock(RenderLock);
    ConfirmBoxState.hoveredButton = ConfirmNone;
    // Clearing the state is enough to hide it, as LightButton refills the record on the next
    // hover.
    LayerTable[LayerClickIcon].state = 0;
    return true;
  }
  LightButton(button);
  // The sound plays on entering a button, not on each move over it; leaving resets hoveredButton,
  // so coming back plays it again.
  if (ConfirmBoxState.hoveredButton != button) {
    PlayGameSound(SoundKindSysHover, 7);
    ConfirmBoxState.hoveredButton = button;
  }
  return true;
}

bool ClickConfirmBox(int x, int y) {
  switch (ButtonAt(x, y)) {
    case ConfirmYes:
      AnswerYes();
      break;
    case ConfirmNo:
      AnswerNo();
      break;
    default:
      break;
  }
  return true;
}

bool MoveCursorToConfirmButton(bool right) {
  int x = right ? kConfirmNoCentreX : kConfirmYesCentreX;
  int y = kConfirmCentreY;
  // Converts x and y in place. Both centres, (295, 320) and (503, 320), lie within the areas
  // OnButton accepts.
  GameToWindowCoords(x, y);
  Os().SetCursorPos(x, y);
  return true;
}

}  // namespace tsumugi
