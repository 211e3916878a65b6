/*
 * Holds the steps that the background, cover and rule-wipe commands have in common. A command
 * loads a picture into a shared buffer, sets up a LayerRecord through a start function and halts
 * the script with WaitOn; nothing here draws or advances a frame. Timed fades share the single
 * TransitionStart, so starting one resets the clock of another. For rule effects, RuleKindFor
 * turns the argument into a kind, RuleKindSteps tells whether it can run, and ArmRuleRecord starts
 * it but leaves the wait to the caller. No lock is taken here: the commands hold RenderLock around
 * these calls.
 */
#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "screen/slide_rule.h"
#include "script/commands_background_internal.h"
#include "state/layers.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"

namespace tsumugi::background {
namespace {

// Indexed by the script's kind argument: 2 and 3 repeat 0 and 1 with the unskippable bit added.
// kReverseKinds must keep the same order, because RuleKindFor uses one index for both tables.
constexpr int32_t kForwardKinds[5] = {RuleKindHard, RuleKindSoft,
                                      RuleKindHard | RuleKindUnskippable,
                                      RuleKindSoft | RuleKindUnskippable, RuleKindGraded};
// The reveal's block edge in pixels.
constexpr int32_t kRevealBlock = 32;
constexpr int32_t kReverseKinds[5] = {
    RuleKindHardReverse, RuleKindSoftReverse, RuleKindHardReverse | RuleKindReverseExtra,
    RuleKindSoftReverse | RuleKindReverseExtra, RuleKindGradedReverse};

void ClearScreenBytes(std::vector<uint8_t>& buffer) {
  const size_t bytes = std::min(buffer.size(), ScreenPictureBytes());
  if (bytes > 0) std::memset(buffer.data(), 0, bytes);
}

void CopyScreenBytes(std::vector<uint8_t>& to, const std::vector<uint8_t>& from) {
  const size_t bytes = std::min({to.size(), from.size(), ScreenPictureBytes()});
  if (bytes > 0) std::memcpy(to.data(), from.data(), bytes);
}

}  // namespace

// Argument 2 reads index 1, which is 2800; 0, -1 and 9 all fall through to index 3, which is 6200.
int32_t FadeSpeedFor(int32_t speedArgument) {
  if (speedArgument >= 1 && speedArgument <= 3) return StandardFadeSpeeds[speedArgument - 1];
  return StandardFadeSpeeds[3];
}

void WaitOn(int32_t layer) {
  WaitLayer = layer;
  ScriptRunning = 0;
}

void StartTimedFade(LayerRecord& record, int32_t state, int32_t speed, int32_t layer) {
  record.state = state;
  record.speed = speed;
  TransitionStart = Os().NowMs();
  WaitOn(layer);
}

void StartSecondBackgroundCrossFade(int32_t speedArgument) {
  // A fade level of 255 per millisecond from a start of 0 ends at the next step.
  constexpr int32_t kNextFrameSpeed = 255;
  LayerRecord& second = LayerTable[LayerSecondBackground];
  second.alpha = 0;
  if (speedArgument == 0) {
    second.state = LayerStateCrossFade;
    second.alpha = 255;
    second.speed = kNextFrameSpeed;
    TransitionStart = 0;
    WaitOn(LayerSecondBackground);
    return;
  }
  StartTimedFade(second, LayerStateCrossFade, FadeSpeedFor(speedArgument), LayerSecondBackground);
}

// Speed 0 leaves WaitLayer and ScriptRunning as they were; only the timed path halts the script.
void FadeOutOrHide(LayerRecord& record, int32_t speedArgument, int32_t layer) {
  record.alpha = 255;
  if (speedArgument == 0) {
    record.state = LayerStateHidden;
    record.alpha = 0;
    return;
  }
  StartTimedFade(record, LayerStateFadeOut, FadeSpeedFor(speedArgument), layer);
}

// Overwrites the state, alpha and speed that a fade start has just written and sets no wait
// itself, so it has to follow the call that does.
void StartBlockReveal(LayerRecord& record, int32_t reveal, int32_t speed) {
  record.state = LayerStateBlockReveal;
  record.alpha = 255;
  record.x = 0;
  record.y = 0;
  record.width = 0;
  record.speed = speed;
  BlockRevealKind = reveal;
  if (reveal == BlockRevealColumns) {
    record.srcX = kRevealBlock;
    record.srcY = 0;
    record.height = ScreenHeight;
    ClearTransitionMask();
  } else if (reveal == BlockRevealRows) {
    record.srcX = 0;
    record.srcY = kRevealBlock;
    record.height = 0;
    ClearTransitionMask();
  } else {
    // This branch keeps the TransitionMask, so the caller must have cleared it, as
    // CommandChangeBackGround does first.
    record.srcX = 0;
    record.srcY = 0;
    record.height = 0;
  }
}

// A rule record reuses the layer fields: alpha holds the threshold, imageId the rule picture and
// state the kind bits.
void ArmRuleRecord(LayerRecord& record, int32_t rule, int32_t step, int32_t kind,
                   int32_t threshold) {
  record.alpha = threshold;
  record.imageId = rule;
  record.speed = step;
  record.state = kind;
}

// An argument such as 7 repeats the kind last stored in the record. If that has no stepping bit
// for the direction, RuleKindSteps rejects it and the command finishes at once.
int32_t RuleKindFor(int32_t kindArgument, bool reverse, int32_t current) {
  if (kindArgument < 0 || kindArgument > 4) return current;
  return reverse ? kReverseKinds[kindArgument] : kForwardKinds[kindArgument];
}

bool RuleKindSteps(int32_t kind, bool reverse) {
  const int32_t stepping = reverse
                               ? RuleKindHardReverse | RuleKindSoftReverse | RuleKindGradedReverse
                               : RuleKindHard | RuleKindSoft | RuleKindGraded;
  return (kind & stepping) != 0;
}

bool CtrlHeld() { return Os().IsKeyDown(VkControl); }

bool CtrlCutsRuleEffect(int32_t kindArgument) { return CtrlHeld() && kindArgument < 3; }

bool ForwardRuleAtOnce(int32_t kindArgument, int32_t kind) {
  return EffectsAtOnce() || CtrlCutsRuleEffect(kindArgument) || !RuleKindSteps(kind, false);
}

bool EffectsAtOnce() { return UserSettings.EffectFlag == 1 || SkipMode != 0; }

void ClearTransitionMask() { ClearScreenBytes(TransitionMask); }
void ClearLayerPictureAMask() { ClearScreenBytes(LayerPictureAMask); }

void CopyBackgroundToLayerPictureA() {
  // A slide-show decode still running would overwrite the copy later.
  JoinSlideShowDecoder();
  CopyScreenBytes(LayerPictureA, BackgroundPicture);
}

void CopyTransitionToBackground() { CopyScreenBytes(BackgroundPicture, TransitionPicture); }
void CopyBackgroundToTransition() { CopyScreenBytes(TransitionPicture, BackgroundPicture); }

void ClearJpegBackground() { std::memset(JpegBackgroundState, 0, sizeof JpegBackgroundState); }

void LoadBackgroundInto(std::vector<uint8_t>& buffer, int32_t picture) {
  LoadFullScreenPicture(buffer, 0, picture);
}

void LoadRuleInto(std::vector<uint8_t>& buffer, int32_t picture) {
  LoadFullScreenPicture(buffer, 1, picture);
}

}  // namespace tsumugi::background
