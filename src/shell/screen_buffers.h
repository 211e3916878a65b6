// Start-up's and shutdown's screen buffers (see screen/buffers.h), with the
// render thread and the confirmation box's art.
#pragma once

namespace tsumugi {

// The screen buffers and the layout values, the render thread started (it
// draws nothing while rendering is off), the confirmation box's art loaded.
bool CreateScreenBuffers();
// The render thread stopped and joined, then every buffer freed.
bool DestroyScreenBuffers();

}  // namespace tsumugi
