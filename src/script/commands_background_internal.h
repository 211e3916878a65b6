// Pieces shared by the files of the background commands.
#pragma once

#include <cstdint>
#include <vector>

#include "state/layers.h"

namespace tsumugi::background {

// The fade speed of a speed argument 1-4: 1593, 2800, 4500, and 6200 for 4
// and any other value (0, "at once", is the caller's case).
int32_t FadeSpeedFor(int32_t speedArgument);

// The script waits on `layer` (a LayerIndex or wait code).
void WaitOn(int32_t layer);
// A timed fade of `record`: its state and speed, TransitionStart now, and
// the wait on `layer`.
void StartTimedFade(LayerRecord& record, int32_t state, int32_t speed, int32_t layer);
// The second background's cross-fade of a speed argument: 0 ends it at the
// next step (alpha 255, TransitionStart 0), else a timed fade. Waits on it.
void StartSecondBackgroundCrossFade(int32_t speedArgument);
// `record` from alpha 255 out: hidden at once for speed 0, else a timed fade
// out waited on as `layer`.
void FadeOutOrHide(LayerRecord& record, int32_t speedArgument, int32_t layer);
// The block reveal of `record` in pattern `reveal` (BlockRevealColumns,
// BlockRevealRows, or another that starts from no block), moved by `speed`.
// The two block patterns start from a clear TransitionMask.
void StartBlockReveal(LayerRecord& record, int32_t reveal, int32_t speed);
// A rule record set going: rule picture `rule`, RuleKind `kind`, the
// threshold from `threshold` on by `step` a tick.
void ArmRuleRecord(LayerRecord& record, int32_t rule, int32_t step, int32_t kind,
                   int32_t threshold);

// The RuleKind of a kind argument 0-4 (forward: rule wipes and the cover
// coming in; reverse: the cover going). Another argument gives `current`.
int32_t RuleKindFor(int32_t kindArgument, bool reverse, int32_t current);
// True when the rule steppers move a record of this kind at all.
bool RuleKindSteps(int32_t kind, bool reverse);

bool CtrlHeld();
// Ctrl held cuts short the rule effects of kind arguments below 3.
bool CtrlCutsRuleEffect(int32_t kindArgument);
// A forward rule effect (a rule wipe, the cover coming in) that is done at
// once: EffectsAtOnce, Ctrl as above, or a kind the steppers do not move.
bool ForwardRuleAtOnce(int32_t kindArgument, int32_t kind);
// The triggers of the quick paths that every timed command shares: the
// EffectFlag setting and SkipMode (Ctrl counts only where a command says).
bool EffectsAtOnce();

// Screen-size clears and copies of the shared pictures.
void ClearTransitionMask();
void ClearLayerPictureAMask();
void CopyBackgroundToLayerPictureA();
void CopyTransitionToBackground();
void CopyBackgroundToTransition();
void ClearJpegBackground();

// Pictures of the backgrounds (Data00) and of the rules (Data07). A missing
// archive or a bad item leaves the buffer as it was.
void LoadBackgroundInto(std::vector<uint8_t>& buffer, int32_t picture);
void LoadRuleInto(std::vector<uint8_t>& buffer, int32_t picture);

}  // namespace tsumugi::background
