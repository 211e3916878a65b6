// The main window's procedure: the few events of the pump turned into the
// input router's calls, the close request into the quit confirmation, and
// activation into starting and stopping the frame tick, the rendering, the
// keyboard hook and the music.
#pragma once

#include "platform/platform.h"

namespace tsumugi {

// The main window's handling of one event of the pump.
void MainWindowProc(const PlatformEvent& event);

// The window gained (true) or lost (false) the focus, in a window or in
// full screen as the FullScreen setting says.
void ActivateMainWindow(bool active);

// Full screen left for the window at its windowed place, with its caption,
// and the FullScreen setting cleared; minimised when asked. The presenter
// takes a window of width x height. Under RenderLock.
void ReturnToWindow(bool minimize, float width = 800.0f, float height = 600.0f);
// The window made full screen: the desktop's size read again, then the
// presenter at width x height, or scaled to 1280x720. Under RenderLock.
void EnterFullScreen(bool scaled, float width, float height);

// How long a windowed activation waits before the frame tick runs again.
inline constexpr uint32_t kActivationSettleMs = 350;

}  // namespace tsumugi
