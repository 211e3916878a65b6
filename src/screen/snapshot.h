// The reduced composition of the save thumbnails: background, window,
// buttons, name window and text, into the GdiPresentSurface.
#pragma once

namespace tsumugi {

// Composed in the layout of the current screen size. The caller holds
// RenderLock. True.
bool ComposeSnapshotToDib();

}  // namespace tsumugi
