#include "common/render_lock.h"
#include "screen/layer_animation.h"
#include "screen/slide_rule.h"
#include "screen/transition.h"
#include "screen/transition_internal.h"
#include "state/game_mode.h"

namespace tsumugi {

using namespace transition;

namespace {

constexpr int kCharaChangeSlot = 46;
constexpr int kCharaModeFade = 48;
// The telop effect's y counter run to its end.
constexpr int32_t kTelopRunOut = 0x0FFFFFF0;
constexpr int32_t kMenuFades = LayerStateMenuFadeBlank | LayerStateMenuFadeBlankHide | LayerStateMenuFadeIn;

bool ChangeSlotFading() { return LayerTable[kCharaChangeSlot].state == LayerStateFadeIn; }
bool CharaModeFadeRunning() { return LayerTable[kCharaModeFade].state == LayerStateFadeIn; }

// The rule wipe cut short: the new picture becomes the background at once,
// unless the wipe is proof against clicks.
void CutRuleWipe() {
  LayerRecord& wipe = LayerTable[LayerRuleTransition];
  if (wipe.state & RuleKindUnskippable) return;
  CopyTransitionToBackground();
  wipe.state = 0;
  EndWait();
}

// The ends both finishers share, by R's state. True when the state was one
// of them.
bool FinishCommon(LayerRecord& r) {
  switch (r.state) {
    case LayerStateFadeIn:
      r.alpha = 255;
      r.state = LayerStateShown;
      break;
    case LayerStateFadeOut:
      r.alpha = 0;
      r.state = 0;
      break;
    case LayerStateBlockReveal:
      EndBlockReveal(r);
      return true;
    case LayerStateAllCharactersFadeOut:
      EndAllCharactersFadeOut();
      break;
    case LayerStateCharacterChange:
      CommitCharacterChange(r);
      break;
    default:
      return false;
  }
  EndWait();
  return true;
}

// What both finishers do after their chara-mode checks: the rule wipe is cut,
// or else the awaited record gets the shared ends. Returns the record left to
// the caller's own ends, nullptr when nothing is left to do.
LayerRecord* FinishWipeOrCommon() {
  if (LayerTable[LayerRuleTransition].state != 0) {
    CutRuleWipe();
    return nullptr;
  }
  LayerRecord* r = AwaitedRecord();
  if (r == nullptr || FinishCommon(*r)) return nullptr;
  return r;
}

}  // namespace

bool FinishTransitionOnClick() {
  RenderLockGuard lock(RenderLock);
  // The change slot commits even while no transition is awaited.
  if (ChangeSlotFading()) {
    CommitCharaModeChange();
    return true;
  }
  if (WaitLayer == 0) return false;
  if (CharaModeFadeRunning()) {
    EndCharaModeFadeIn();
    EndWait();
    return true;
  }
  LayerRecord* r = FinishWipeOrCommon();
  if (r == nullptr) return true;
  switch (r->state) {
    case LayerStateCrossFade:
      CopyTransitionToBackground();
      r->alpha = 0;
      r->state = 0;
      EndWait();
      break;
    case LayerStateTextReveal:
      r->srcX = 1;
      r->speed = r->height;
      r->state = LayerStateShown;
      EndWait();
      break;
    case TelopTextTypewriter:
      r->y = kTelopRunOut;
      break;
    case LayerStateAnimeWait: {
      const int32_t layer = r->speed;
      if (layer == LayerCharacterA || layer == LayerCharacterB)
        SkipLayerAnimationToEnd(layer - LayerCharacterA, layer);
      break;
    }
    default:
      break;
  }
  return true;
}

bool FinishTransition() {
  if (WaitLayer == 0) return false;
  if (GameMode >= ModeRChartIntro && GameMode <= ModeRChartLeave) return false;
  RenderLockGuard lock(RenderLock);
  if (CharaModeFadeRunning()) {
    EndCharaModeFadeIn();
    EndWait();
    return true;
  }
  if (ChangeSlotFading()) {
    CommitCharaModeChange();
    return true;
  }
  LayerRecord* r = FinishWipeOrCommon();
  if (r == nullptr) return true;
  if (r->state == LayerStateCrossFade) {
    ExchangePictures();
    r->alpha = 0;
    r->state = 0;
    EndWait();
  } else if ((r->state & kMenuFades) && !(r->state & LayerStateTimedWait)) {
    // The next StepTransition sees the fade long over and ends it.
    TransitionStart = 0;
  }
  return true;
}

}  // namespace tsumugi
