// The three pixel-wise picture transitions: the slide of a new background
// across the old one, the rule wipe (the new background replaces the old in
// the order of a grey rule picture) and the rule fade (a full-screen cover
// comes or goes in that order).
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

// RuleKind values of LayerRuleTransition and RuleFadeRecord.
inline constexpr int32_t RuleKindHard = 0x2;
inline constexpr int32_t RuleKindSoft = 0x4;
inline constexpr int32_t RuleKindGraded = 0x8;
inline constexpr int32_t RuleKindUnskippable = 0x10;  // added to a forward kind of the wipe
inline constexpr int32_t RuleKindHardReverse = 0x200;
inline constexpr int32_t RuleKindSoftReverse = 0x400;
inline constexpr int32_t RuleKindGradedReverse = 0x800;
inline constexpr int32_t RuleKindReverseExtra = 0x1000;  // plays no part in stepping
inline constexpr int32_t RuleKindFinished = 0x1000000;   // the rule fade ends the wait next step

// Slide directions kept in LayerSecondBackground's alpha.
inline constexpr int32_t SlideFromRight = 1;
inline constexpr int32_t SlideFromLeft = 2;
inline constexpr int32_t SlideFromTop = 3;
inline constexpr int32_t SlideFromBottom = 4;

// One step of the slide (LayerBackground in state 0x20000), drawn into
// `frame` (a bottom-up picture of the screen size). Called by the compositor
// once per composed frame, under RenderLock. False when nothing was drawn
// (no direction, or a frame that is too small).
bool StepSlideTransition(std::span<uint8_t> frame);

// One step of the rule wipe of LayerRuleTransition. The caller holds
// RenderLock. Always true.
bool StepRuleTransition();

// One step of the rule fade of RuleFadeRecord (AuxLayerTable record 10),
// whatever WaitLayer is. The caller holds RenderLock. Always true.
bool StepRuleFade();

}  // namespace tsumugi
