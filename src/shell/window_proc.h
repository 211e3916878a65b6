#pragma once

#include "platform/platform.h"

namespace tsumugi {

// The main window's handling of one event of the pump.
void MainWindowProc(const PlatformEvent& event);

}  // namespace tsumugi
