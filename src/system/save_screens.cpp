#include "system/save_screens.h"

namespace tsumugi {

int32_t PendingLoadFile = 0;

}  // namespace tsumugi
