#pragma once

#include <cstdint>

namespace tsumugi {

// The period of the frame tick, measured from the start of the tick: a tick
// that ran longer is followed at once by the next.
inline constexpr uint32_t kFrameTickPeriodMs = 33;

// A skip loop, or a fast-forward loop, runs at most this many commands in
// one tick, so that a script that jumps back onto itself without stopping
// (a label looping to itself, a screen that idles the interpreter) cannot
// hang the program; the rest runs in the next tick.
inline constexpr int32_t kSkipLoopCommandBudget = 100000;
inline constexpr int32_t kFastForwardCommandBudget = 100000;

// One frame tick of the main loop: the per-frame updates, the no-effects
// finish, then the script step, the skip loop or the Ctrl fast-forward, then
// the sleep to the period.
bool RunFrameTick();
// The script part of a tick: nothing on the options screen, under the
// confirmation box or while the script waits; else one command, or in a
// text mode while skipping or with Ctrl held, the skip loop.
bool RunScriptFrame();

// Ctrl counts as held when its key is down at the moment of the test.
bool IsControlHeld();
// The current message has its mark in the ReadTextTable.
bool IsCurrentMessageRead();

}  // namespace tsumugi
