// What moves by time outside the running transition: the picture slide
// show, the telop fades and text effects, the timed-choice countdown and the
// character-mode fades. Main thread, once per frame tick, except
// StepChoiceCountdown (render thread).
#pragma once

#include <cstdint>

#include "state/layers.h"

namespace tsumugi {

// The count for which the countdown tick last played.
extern int32_t LastCountdownTick;

// One step of a plain fade of `record` in state 2 or 4. Always true.
bool StepLayerFade(LayerRecord& record);
// StepLayerFade on the FreePartsLayer while it fades. Always true.
bool StepFreePartsFade();
// A click in the telop mode: the running text effect ends at once.
bool FinishTextEffects();

// Render thread, once per composed frame, under RenderLock. Always 1.
int StepChoiceCountdown();
void SetLastCountdownTick(int32_t value);
// The countdown ran out: the branch after the last option is chosen.
bool StartChoiceTimeout();

// The steps of UpdateTimedVisuals (with those of the system screens'
// openings), in its order. StepSlideShow is false when the whole routine must
// stop for this frame.
bool StepSlideShow();
void StepTelopFades();
void StepTelopTextEffects();
void StepCountdownSound();
void StepCharaModeChange();

}  // namespace tsumugi
