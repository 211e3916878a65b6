// The character motions of SetCharEffect and EraseCharEffect: LayerTable
// records 3-5 slide, grow or shrink toward the target rectangles kept in
// AuxLayerTable records 25-27 while the script waits with WaitLayer 200.
#pragma once

#include <cstdint>

namespace tsumugi {

// Motion kinds, the state of AuxLayerTable records 25-27.
inline constexpr int32_t MotionEnterLeft = 0x1;
inline constexpr int32_t MotionEnterLeftMove = 0x2;
inline constexpr int32_t MotionLeaveLeft = 0x4;
inline constexpr int32_t MotionLeaveLeftShrink = 0x8;
inline constexpr int32_t MotionEnterRight = 0x10;
inline constexpr int32_t MotionEnterRightMove = 0x20;
inline constexpr int32_t MotionLeaveRight = 0x40;
inline constexpr int32_t MotionLeaveRightShrink = 0x80;
inline constexpr int32_t MotionRise = 0x100;
inline constexpr int32_t MotionSink = 0x400;
inline constexpr int32_t MotionDrop = 0x1000;
inline constexpr int32_t MotionLeaveUp = 0x4000;

// One step of every slot's motion. The caller holds RenderLock.
void StepCharacterMotion();

}  // namespace tsumugi
