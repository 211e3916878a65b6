#include "shell/frame_tick.h"

#include <cstdint>

#include "platform/platform.h"

namespace tsumugi {

bool RunFrameTick() {
  const uint32_t t0 = Os().NowMs();
  // The per-frame updates and the script step join here as they are built.
  const uint32_t elapsed = Os().NowMs() - t0;
  if (elapsed < 33) Os().SleepMs(33 - elapsed);
  return true;
}

}  // namespace tsumugi
