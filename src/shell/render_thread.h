// The render thread: about every 33 ms it takes RenderLock, has the compose
// routine of the current GameMode write the FrameBuffer, and presents it.
#pragma once

namespace tsumugi {

// The body of one turn of RenderThreadMain, without the sleep: compose under
// RenderLock and present. Tests call it directly on the headless backend.
void RenderOneFrame();
// The thread routine (runs until StopRenderThread).
void RenderThreadMain();
// Started by CreateScreenBuffers (not on a backend that leaves rendering to
// the tests), stopped by DestroyScreenBuffers: the stop flag is raised and the
// thread joined, never killed. Must not be called while holding RenderLock
// (StopRenderThread releases the caller's hold on the lock for the join).
void StartRenderThread();
void StopRenderThread();
bool IsRenderThreadRunning();

}  // namespace tsumugi
