// The three flags of the message loop, read without the lock from any
// thread: whether the loop runs frame ticks, whether the render thread draws,
// and whether the program is to end (set by anything that ends it, the
// missing-file report among them).
#pragma once

#include <atomic>
#include <cstdint>

namespace tsumugi {

extern std::atomic<int32_t> RunState;      // 1: active, the loop runs frame ticks
extern std::atomic<uint8_t> RenderEnabled; // 1: the render thread composes and presents
extern std::atomic<int32_t> QuitFlag;      // non-zero: the message loop ends

}  // namespace tsumugi
