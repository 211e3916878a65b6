// The movie menu over a temp movie (modes 40 and 41): its parts show while
// the pointer is over them, its items pick a scene or switch the automatic
// mode.
#include "common/render_lock.h"
#include "media/jpeg_movie.h"
#include "media/sound_lines.h"
#include "shell/menu_pointer_input.h"
#include "shell/menu_pointer_input_internal.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace tsumugi {
namespace {

using namespace menus;

constexpr int kMovieSlots = 21;
constexpr int kSoundLines = 5;
// Item kinds: a scene, automatic mode off, automatic mode on.
constexpr int32_t kScene = 1;
constexpr int32_t kAutomaticOff = 2;
constexpr int32_t kAutomaticOn = 4;

bool Automatic() { return UserSettings.MovieModeAutoMatic != 0; }

// A switch that does not fit the automatic mode takes no highlight.
bool Highlightable(const MenuSlotRecord& s) {
  if (s.kind == kAutomaticOn && Automatic()) return false;
  if (s.kind == kAutomaticOff && !Automatic()) return false;
  return true;
}

void OpenScene(int32_t target) {
  RenderLockGuard lock(RenderLock);
  for (int line = 0; line < kSoundLines; ++line) StopSoundLine(line);
  JumpToTarget(target);
  LayerRecord& background = LayerTable[LayerBackground];
  background.state = LayerStateShown;
  DecodeJpegFrame(BackgroundPicture, background.speed);
  LayerTable[LayerEffect].state &= ~LayerStateMovieScriptWait;
  const TempMovieStateRecord kept = TempMovieState;
  TempMovieState = {};
  TempMovieState.scriptIndex = kept.scriptIndex;
  TempMovieState.line = kept.line;
}

// True when the item acted.
bool ClickItem(const MenuSlotRecord& s) {
  if (s.kind == kScene && s.target != 0) {
    OpenScene(s.target);
    return true;
  }
  if ((s.kind == kAutomaticOff && Automatic()) || (s.kind == kAutomaticOn && !Automatic())) {
    UserSettings.MovieModeAutoMatic = Automatic() ? 0 : 1;
    TempMovieState.loopCounter = 0;
    return true;
  }
  // The options item comes with the options screen.
  return false;
}

}  // namespace

bool MovieMenuHover(int px, int py) {
  LayerRecord& parts = LayerTable[LayerParts];
  const bool shown = UserSettings.MovieMenu != 0 || ObjectContains(MenuObject[0], px, py);
  parts.state = shown ? LayerStateShown : 0;
  parts.alpha = shown ? 255 : 0;
  HighlightOff();
  for (int i = 0; i < kMovieSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (!SlotContains(s, px, py) || (s.target == 0 && s.kind <= 1)) continue;
    if (Highlightable(s)) HighlightOn(s.x, s.y, s.w, s.h, s.hoverSrcX, s.hoverSrcY);
    break;
  }
  return true;
}

bool MovieMenuClick(int px, int py) {
  if (LayerTable[LayerParts].alpha != 255) return true;
  // Overlapping items act once: the first that acts ends the click, so an
  // on and an off switch in one place do not undo each other.
  for (int i = 0; i < kMovieSlots; ++i) {
    const MenuSlotRecord& s = MenuSlot[i];
    if (SlotContains(s, px, py) && ClickItem(s)) break;
  }
  return true;
}

}  // namespace tsumugi
