/*
 * Gives the flags their start values: loop active, drawing off, no quit.
 */
#include "common/loop_flags.h"

namespace tsumugi {

std::atomic<int32_t> RunState{1};
std::atomic<uint8_t> RenderEnabled{0};
std::atomic<int32_t> QuitFlag{0};

}  // namespace tsumugi
