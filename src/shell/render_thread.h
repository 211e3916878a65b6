// The render thread: about every 33 ms it takes RenderLock, has the compose
// routine of the current GameMode write the FrameBuffer, and presents it.
#pragma once

namespace tsumugi {

// The body of one turn of RenderThreadMain, without the sleep and the stop
// checks: while RenderEnabled is 1, compose under RenderLock and present
// (while it is 0 the thread would still be waiting: nothing happens). Tests
// call it directly on the headless backend.
void RenderOneFrame();
// The thread routine (runs until StopRenderThread).
void RenderThreadMain();
// Started by CreateScreenBuffers (not on a backend that leaves rendering to
// the tests), stopped by DestroyScreenBuffers: the stop flag is raised and the
// thread joined, never killed. The thread waits for RenderLock with a timeout
// and checks the flag between tries, so the join is safe even while the
// caller holds RenderLock.
void StartRenderThread();
void StopRenderThread();
bool IsRenderThreadRunning();
// True on the render thread itself.
bool OnRenderThread();

}  // namespace tsumugi
