// Filling the message-window layout: the built-in layout of SetWindow, the
// layouts of the window definitions, and the button strip by its kind.
#pragma once

#include <cstdint>

namespace tsumugi {

// Records 0-15 of the WindowLayoutTable zeroed, then the built-in 800x600
// buttons; the side-menu flags are left alone.
void SetDefaultWindowLayout();

// Records 0-15 and the side-menu flags zeroed and the WindowPicture made on
// the first call, then window definition `entry` applied. False when the
// definition archive is missing (reported) or nothing could be read from it.
bool LoadWindowDefinition(int32_t entry);

// The button strip (LayerWindowButtons record 16 and the pieces that go
// with it) for a strip kind of SetWindow: 1, 2, 3, 4, 10, 11 or 20 (with
// `kind20Picture`, the strip picture of kind 20). Any other kind: nothing,
// false.
bool SetWindowButtonStrip(int32_t kind, int32_t kind20Picture);
// The SetWindow kind whose strip stores `imageId` in record 16 (kinds 3 and
// 4 store 4 and 8); 0 for a value no kind stores.
int32_t WindowStripKindOf(int32_t imageId);

}  // namespace tsumugi
