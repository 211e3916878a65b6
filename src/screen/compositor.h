// The scene compositor: writes the FrameBuffer from the LayerTable for every
// GameMode below 50.
#pragma once

namespace tsumugi {

// Runs on the render thread under RenderLock.
void ComposeSceneFrame();

}  // namespace tsumugi
