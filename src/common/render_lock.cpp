#include "common/render_lock.h"

namespace tsumugi {

RenderLockType RenderLock;

}  // namespace tsumugi
