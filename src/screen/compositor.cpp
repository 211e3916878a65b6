#include "screen/compositor.h"

#include <algorithm>
#include <cstring>

#include "screen/chara_mode.h"
#include "screen/compositor_batch.h"
#include "screen/compositor_draw.h"
#include "screen/layer_animation.h"
#include "screen/menu_drawing.h"
#include "screen/post_effects.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"

namespace tsumugi {

namespace {

constexpr int kOpaque = 255;

// LayerObjectPart placement bits.
constexpr int32_t kObjectPartBeforeWindow = 0x1000000;
constexpr int32_t kObjectPartAfterWindow = 0x2000000;
constexpr int32_t kObjectPartAfterText = 0x4000000;
constexpr int32_t kObjectPartAfterButtons = 0x10000000;

// LayerSecondBackground states drawn plainly and through the mask.
constexpr int32_t kSecondBackgroundPlain = 0x800009;
constexpr int32_t kSecondBackgroundMasked = 0x30;
// LayerRuleTransition and RuleFadeRecord kinds that show the mask.
constexpr int32_t kRuleWipeShown = 0x0C;
constexpr int32_t kRuleFadeShown = 0x0E0E;

constexpr int kQuickLoadRecord = 25;

void BlendLayerRect(const LayerRecord& layer, PictureBuffer& colour,
                    std::vector<uint8_t>& mask, int alpha) {
  const Plane colourPlane = ScreenPlane(colour);
  const Plane maskPlane = ScreenPlane(mask);
  BlendRect(ScreenPlane(FrameBuffer), layer.x, layer.y, layer.width, layer.height, colourPlane,
            &maskPlane, layer.srcX, layer.srcY, alpha);
}

// Step 2.
void ComposeOverlay() {
  const LayerRecord& overlay = LayerTable[LayerOverlay];
  if (overlay.state == 0) return;
  if (overlay.state & 0x22)
    BlendWholeScreen(FrameBuffer, LayerPictureA, nullptr, overlay.alpha);
  else if (overlay.state & 0x10)
    BlendWholeScreen(FrameBuffer, LayerPictureA, &LayerPictureAMask, kOpaque);
}

// Steps 3 and 4.
void ComposeSecondBackgroundAndRuleWipe() {
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  if (second.state != 0) {
    if (second.state & kSecondBackgroundPlain)
      BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, second.alpha);
    if (second.state & kSecondBackgroundMasked)
      BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, second.alpha);
  }
  if (LayerTable[LayerRuleTransition].state & kRuleWipeShown)
    BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, kOpaque);
}

// Step 5.
void ComposeCharacters() {
  // The character mode draws through the drawing kit only, so its blends
  // join the frame's bands like every other layer's.
  if (CharaMode && DrawCharaModeCharacters()) return;
  LayerRecord& a = LayerTable[LayerCharacterA];
  LayerRecord& b = LayerTable[LayerCharacterB];
  if (a.state == 0 && b.state == 0) return;
  // A character effect shows its slot alone, at full strength.
  if (a.state & LayerStateCharacterEffect) {
    BlendLayerRect(a, LayerPictureA, LayerPictureAMask, kOpaque);
    return;
  }
  if (b.state & LayerStateCharacterEffect) {
    BlendLayerRect(b, LayerPictureB, LayerPictureBMask, kOpaque);
    return;
  }
  if (a.state != 0) BlendLayerRect(a, LayerPictureA, LayerPictureAMask, a.alpha);
  if (b.state != 0) BlendLayerRect(b, LayerPictureB, LayerPictureBMask, b.alpha);
  const LayerRecord& change = LayerTable[LayerCharacterChange];
  if (change.state != 0) BlendLayerRect(change, TransitionPicture, TransitionMask, change.alpha);
  constexpr int32_t kAnimated = LayerStateLayerAnime | LayerStateLayerAnimeAlt;
  if ((a.state | b.state) & kAnimated) {
    // The animations rewrite the pictures just blended; of each new picture
    // only the cut its layer draws is copied.
    FrameBlendPause pause;
    if ((b.state & kAnimated) && AdvanceLayerAnimation(b, 1, LayerPictureB, LayerPictureBMask))
      LoadLayerAnimationRect(LayerAnimationObjects[1], b);
    if ((a.state & kAnimated) && AdvanceLayerAnimation(a, 0, LayerPictureA, LayerPictureAMask))
      LoadLayerAnimationRect(LayerAnimationObjects[0], a);
  }
}

bool ChoiceOrMenuMode(int32_t mode) {
  switch (mode) {
    case ModeChoice2:
    case ModeChoice3:
    case ModeChoice4:
    case ModeTelop:
    case ModeChoiceWindow:
    case ModeChoice2Free:
    case ModeChoice3Free:
    case ModeChoice4Free:
    case ModeCrossMenu:
    case ModeCrossMenuJump:
    case ModeCrossMenuAlt:
      return true;
    default:
      return false;
  }
}

// The one-button panel of SetMode 12: its hover moves its source, so it is
// drawn like the window buttons, from the parts sheet through its mask.
void ComposeModePanel() {
  const LayerRecord& panel = LayerTable[LayerModePanel];
  if (panel.state == 0) return;
  BlendLayerRect(panel, PartsSheet, PartsSheetMask, panel.alpha);
}

// Step 18.
void ComposeScreenFade() {
  const LayerRecord& fade = LayerTable[LayerScreenFade];
  if (fade.state != 0) {
    if (fade.imageId != 0)
      BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, fade.alpha);
    else
      BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, fade.alpha);
  } else if (LayerTable[kQuickLoadRecord].state & LayerStateLoadFade) {
    BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, fade.alpha);
  }
}

}  // namespace

void ComposeSceneFrame() {
  // Before the buffers exist (or after they are gone) there is no frame.
  if (FrameBuffer.size() < ScreenPictureBytes() || ScreenPictureBytes() == 0) return;

  // Every step below that draws through the drawing kit is queued and run
  // in bands at the end; the steps of other subsystems run inside a pause.
  FrameBlendBatch batch;
  ComposeBackground();
  ComposeOverlay();
  ComposeSecondBackgroundAndRuleWipe();
  ComposeCharacters();

  const int32_t objectPart = LayerTable[LayerObjectPart].state;
  if (objectPart & kObjectPartBeforeWindow) DrawObjectPart();
  ComposeMessageWindow();
  if ((objectPart & kObjectPartAfterWindow) && !(objectPart & kObjectPartAfterButtons))
    DrawObjectPart();
  ComposeNameWindow();
  ComposeModePanel();

  if (LayerTable[LayerParts].state != 0) {
    FrameBlendPause pause;
    DrawMenuParts();
  }
  if (ChoiceOrMenuMode(GameMode)) {
    FrameBlendPause pause;
    DrawChoiceAndCrossMenu();
  }
  ComposeMessageText();
  ComposeClickIcons();
  ComposeChoiceTimerGauge();
  if (objectPart & kObjectPartAfterText) DrawObjectPart();
  if (LayerTable[LayerObjectAnime].state != 0) {
    FrameBlendPause pause;
    DrawObjectAnimations();
  }

  ComposeScreenFade();
  ComposeTelop();
  if (RuleFadeRecord.state & kRuleFadeShown)
    BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, kOpaque);
  {
    // The effects move the finished frame's bytes about.
    FrameBlendPause pause;
    ApplyPostEffects();
  }
  // The game cursor is the window's own, set once by the backend: nothing
  // to do per frame.
}

bool DrawObjectPart() {
  if (GameMode == ModeHistoryView) return true;
  const LayerRecord& part = LayerTable[LayerObjectPart];
  // The part's picture is width x height, bottom-up, rows counted from its
  // own top.
  const Plane picture = PicturePlane(ObjectPartPicture, part.width, part.height);
  const Plane mask = PicturePlane(ObjectPartMask, part.width, part.height);
  BlendRect(ScreenPlane(FrameBuffer), part.x, part.y, part.width, part.height, picture, &mask,
            part.srcX, 0, part.alpha);
  return true;
}

bool CaptureSceneAsBackground() {
  ComposeSceneFrame();
  const size_t bytes = ScreenPictureBytes();
  if (FrameBuffer.size() >= bytes && BackgroundPicture.size() >= bytes)
    std::memcpy(BackgroundPicture.data(), FrameBuffer.data(), bytes);
  return true;
}

bool BakeChoicesIntoBackground(int count) {
  BlendWholeScreen(TransitionPicture, BackgroundPicture, nullptr, kOpaque);
  const Plane target = ScreenPlane(TransitionPicture);
  const Plane sheet = ScreenPlane(PartsSheet);
  const Plane sheetMask = ScreenPlane(PartsSheetMask);
  const int objects = std::clamp(count, 0, kMenuTableSize);
  for (int i = 0; i < objects; ++i) {
    const MenuObjectRecord& object = MenuObject[i];
    BlendRect(target, object.x, object.y, object.w, object.h, sheet, &sheetMask, object.srcX,
              object.srcY, kOpaque);
  }
  BlendWholeScreen(BackgroundPicture, TransitionPicture, nullptr, kOpaque);
  return true;
}

}  // namespace tsumugi
