// Pieces shared by the files of the transition stepper.
#pragma once

#include <cstdint>

#include "screen/layer_table.h"
#include "state/layers.h"

namespace tsumugi::transition {

// Clears WaitLayer and sets ScriptRunning.
void EndWait();
// Steps R's fade in: alpha = FadeLevel while it is at most 255. False once
// the fade has passed its end (alpha is then left for the caller to set).
inline bool AdvanceFadeIn(LayerRecord& r) {
  const int level = FadeLevel(r.speed);
  if (level > 255) return false;
  r.alpha = level;
  return true;
}
// Steps R's fade out at `speed`: alpha = 255 - FadeLevel while that is not
// negative. False once the fade has passed its end.
inline bool AdvanceFadeOut(LayerRecord& r, int32_t speed) {
  const int value = 255 - FadeLevel(speed);
  if (value < 0) return false;
  r.alpha = value;
  return true;
}
// The LayerTable record WaitLayer names; nullptr for a code outside the table.
LayerRecord* AwaitedRecord();
// The picture part (W*H*3 bytes) of the TransitionPicture copied into the
// BackgroundPicture.
void CopyTransitionToBackground();
// The BackgroundPicture and the TransitionPicture exchanged.
void ExchangePictures();
// A character change's new picture and mask into the layer picture of the
// slot R names (0: LayerCharacterA, other: LayerCharacterB), shown at 255.
void CommitCharacterChange(LayerRecord& r);
// True while the all-characters fade-out is the character mode's: the
// script waits on a slot record 40-42 (the fade of every slot may be
// started from any of them).
inline bool CharaModeFadeOutAwaited() {
  return WaitLayer >= LayerCharaMode && WaitLayer < LayerCharaMode + 3;
}
// The end of the all-characters fade-out (records 40-42 with their strips
// when CharaModeFadeOutAwaited, else the two character layers).
void EndAllCharactersFadeOut();
// The end of the block reveal: R's alpha, state and counters 0, the pictures
// exchanged, the wait ended.
void EndBlockReveal(LayerRecord& r);
// The character-mode change slot committed into its slot at once.
void CommitCharaModeChange();
// Records 40-42 that hold a picture shown at 255, record 48 state 0.
void EndCharaModeFadeIn();

// The block reveal (bit 0x10) and the text reveal (bit 0x40).
int StepBlockReveal(LayerRecord& r);
int StepTextReveal(LayerRecord& r);
// The choice presentation of LayerSelection (bit 0x40000).
int StepChoicePresentation(LayerRecord& r);

}  // namespace tsumugi::transition
