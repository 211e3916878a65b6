#include <algorithm>
#include <cstdint>

#include "media/sound_dispatcher.h"
#include "screen/transition_internal.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"

namespace tsumugi::transition {
namespace {

constexpr int kWindowButtonStrip = 16;
constexpr int kQuickButtons = 25;
constexpr int32_t kSysOpenSound = 4;
constexpr int32_t kSlideOutSound = 5;

// Presentation kinds, LayerSelection's alpha.
constexpr int32_t PresentSpread = 1;
constexpr int32_t PresentUnroll = 2;
constexpr int32_t PresentDrop = 3;
constexpr int32_t PresentWipe = 4;
constexpr int32_t PresentSlideOut = 5;
constexpr int32_t PresentSingle = 32;
constexpr int32_t PresentSingleOut = 33;

// The rows of the buttons by option count (index n - 2).
constexpr int32_t kRows[3][4] = {{206, 284, 0, 0}, {168, 246, 324, 0}, {128, 206, 284, 362}};

MenuObjectRecord& Button(int i) { return MenuObject[i]; }
MenuObjectRecord& Countdown() { return MenuObject[kCountdownObject]; }
bool CountdownExists() { return Countdown().w != 0 || Countdown().kind != 0; }

bool FromTextMode(int32_t mode) { return mode == ModeText || (mode >= ModeChoice2 && mode <= ModeChoice4); }

// The options shown: LayerSelection's imageId + 2. Counts outside 2-4 have
// no rows and no choice mode; they are held to that range.
int OptionCount(const LayerRecord& r) { return std::clamp<int32_t>(r.imageId + 2, 2, 4); }

void Finish(LayerRecord& r, int n, int32_t kind) {
  r.state = LayerStateShown;
  WaitLayer = 0;
  GameMode = FromTextMode(SavedGameMode) ? 7 + n : 31 + n;
  if (CountdownExists()) {
    Countdown().value = 255;
    Countdown().aux0 = 0;
    Countdown().aux1 = 30;
  }
  if (kind == PresentSpread || kind == PresentDrop || kind == PresentWipe) SavedGameMode = 0;
}

void RestoreStripSource() {
  LayerRecord& strip = LayerTable[kWindowButtonStrip];
  if (strip.state == 0) return;
  strip.srcX = (strip.imageId == 1 || LayerTable[kQuickButtons].state != 0) ? 28 : 0;
}

void StepSpread(LayerRecord& r, int n) {
  if (r.y < 4) {
    switch (n) {
      case 2:
        Button(0).y -= 12;
        Button(1).y += 12;
        break;
      case 3:
        Button(0).y -= 19;
        Button(2).y += 19;
        break;
      default:
        Button(0).y -= 24;
        Button(3).y += 24;
        Button(1).y -= 12;
        Button(2).y += 12;
        break;
    }
    r.y += 1;
    return;
  }
  const int32_t* rows = kRows[n - 2];
  for (int i = 0; i < n; ++i)
    if (!(n == 3 && i == 1)) Button(i).y = rows[i];
  Finish(r, n, PresentSpread);
}

// One button of the unroll (and the single button): widen, then move in.
// True at the step at which the button arrives.
bool UnrollButton(MenuObjectRecord& b) {
  if (b.w <= 544) {
    b.w += 96;
    return false;
  }
  if (b.x >= 76) return false;
  b.x += 40;
  b.w = 664;
  if (b.x < 76) return false;
  b.x = 76;
  return true;
}

void StepUnroll(LayerRecord& r, int n) {
  for (int i = 0; i < n; ++i) {
    MenuObjectRecord& b = Button(i);
    if (b.w >= 0 && b.aux0 == 0) {
      // A negative width delays the button; it sounds and shows once it starts.
      PlayGameSound(SoundKindSysOpen, kSysOpenSound);
      b.aux0 = 1;
      if (b.kind == 0) b.kind = MenuObjectPicture;
    }
    if (UnrollButton(b)) r.speed += 1;
  }
  if (r.speed >= n) Finish(r, n, PresentUnroll);
}

void StepDrop(LayerRecord& r, int n) {
  static constexpr int32_t kLimits[3][4] = {{166, 284, 0, 0}, {128, 206, 284, 0}, {88, 166, 244, 322}};
  static constexpr int32_t kEnd[3] = {6, 8, 9};
  const int32_t* rows = kRows[n - 2];
  for (int i = 0; i < n; ++i) {
    MenuObjectRecord& b = Button(i);
    if (b.y > kLimits[n - 2][i]) continue;
    b.y += 40;
    if (b.y > kLimits[n - 2][i]) b.y = rows[i];
  }
  r.y += 1;
  if (r.y < kEnd[n - 2]) return;
  for (int i = 0; i < n; ++i) Button(i).y = rows[i];
  r.speed = n;
  Finish(r, n, PresentDrop);
}

// The wipe: even buttons widen in from the left, odd ones narrow.
void Widen(MenuObjectRecord& b) {
  if (b.w < 640) {
    b.srcX -= 80;
    b.w += 80;
  } else if (b.x < 80) {
    b.x += 80;
  }
}
void Narrow(MenuObjectRecord& b) {
  if (b.w > 80) {
    b.w -= 80;
    b.srcX += 80;
  }
}
bool Widened(const MenuObjectRecord& b) { return b.w >= 640 && b.x >= 80; }
bool Narrowed(const MenuObjectRecord& b) { return b.w <= 80; }

void StepWipe(LayerRecord& r, int n) {
  bool done = false;
  Widen(Button(0));
  if (n == 2) {
    const bool second = Button(0).w >= 160;
    if (second) Narrow(Button(1));
    done = second && Narrowed(Button(1));
  } else if (n == 3) {
    if (Button(0).w >= 160) Narrow(Button(1));
    const bool third = Button(1).w <= 640;
    if (third) Widen(Button(2));
    done = third && Widened(Button(2));
  } else {
    if (Button(0).w >= 320) Narrow(Button(1));
    if (Button(1).w <= 320) Widen(Button(2));
    const bool fourth = Button(2).w >= 320;
    if (fourth) Narrow(Button(3));
    done = fourth && Narrowed(Button(3));
  }
  if (!done) return;
  // The narrowing buttons start with nothing to narrow (at x 800, 0 wide),
  // so the wipe can end before a widening one has arrived: every button
  // takes the place the widening ones arrive at, so that all the options
  // are seen whole and can be picked.
  for (int i = 0; i < n; ++i) {
    MenuObjectRecord& b = Button(i);
    b.x = 80;
    b.w = 656;
    b.srcX = 80;
  }
  r.speed = n;
  Finish(r, n, PresentWipe);
}

// The buttons leave to the right one after another. True once the last has
// left.
bool SlideOut(int n) {
  for (int i = 0; i < n; ++i) {
    MenuObjectRecord& b = Button(i);
    if (!(b.kind & MenuObjectSliding)) continue;
    if (b.x < 800) {
      b.x += 80;
      if (b.x == 316) {
        PlayGameSound(SoundKindSe, kSlideOutSound);
        if (i + 1 < n) Button(i + 1).kind = MenuObjectSliding;
      }
      if (int64_t{b.x} + b.w > 800) b.w = 796 - b.x;
    }
    if (b.x >= 800) b.kind = 0;
  }
  return Button(n - 1).x >= 800;
}

void EndSlideOut(LayerRecord& r, int32_t modeAfter) {
  GameMode = modeAfter;
  EndWait();
  ChoiceTimer = {};
  r.state = 0;
  RestoreStripSource();
  Countdown() = {};
}

void StepSlideOut(LayerRecord& r, int n) {
  if (!SlideOut(n)) return;
  int32_t mode = GameMode;
  if (SavedGameMode >= ModeChoice2 && SavedGameMode <= ModeChoice4) mode = ModeText;
  else if (SavedGameMode >= ModeChoice2Free && SavedGameMode <= ModeChoice4Free) mode = ModeTextFree;
  EndSlideOut(r, mode);
}

void StepSingle(LayerRecord& r) {
  r.speed = 0;
  MenuObjectRecord& b = Button(0);
  if (b.w == 0) PlayGameSound(SoundKindSysOpen, kSysOpenSound);
  if (!UnrollButton(b)) return;
  r.speed = 1;
  r.state = LayerStateShown;
  WaitLayer = 0;
  const int32_t saved = SavedGameMode;
  const bool plain = saved == ModeText || (saved >= ModeChoice2 && saved <= ModeChoice4) ||
                     saved == ModeChoiceWindow;
  GameMode = plain ? ModeChoiceWindow : ModeChoiceWindowAlt;
}

void StepSingleOut(LayerRecord& r) {
  if (!SlideOut(1)) return;
  int32_t mode = GameMode;
  if (SavedGameMode == ModeChoiceWindow) mode = ModeText;
  else if (SavedGameMode == ModeChoiceWindowAlt) mode = ModeTextFree;
  EndSlideOut(r, mode);
}

}  // namespace

int StepChoicePresentation(LayerRecord& r) {
  const int n = OptionCount(r);
  switch (r.alpha) {
    case PresentSpread: StepSpread(r, n); break;
    case PresentUnroll: StepUnroll(r, n); break;
    case PresentDrop: StepDrop(r, n); break;
    case PresentWipe: StepWipe(r, n); break;
    case PresentSlideOut: StepSlideOut(r, n); break;
    case PresentSingle: StepSingle(r); break;
    case PresentSingleOut: StepSingleOut(r); break;
    default: break;
  }
  if (CountdownExists()) Countdown().value = static_cast<int32_t>(std::min<int64_t>(255, int64_t{Countdown().value} + 25));
  return TransitionRunning;
}

}  // namespace tsumugi::transition
