// Filling the message-window layout: the built-in layout of SetWindow, the
// layouts of the window definitions, and the button strip by its kind.
#pragma once

#include <cstdint>

#include "common/definition_archive.h"

namespace tsumugi {

// Records 0-15 of the WindowLayoutTable zeroed, then the built-in 800x600
// buttons; the side-menu flags are left alone.
void SetDefaultWindowLayout();

// Window definition `entry` read, then under RenderLock records 0-15 and the
// side-menu flags zeroed, the WindowPicture made on the first call and the
// definition's keywords applied. False when the definition archive is
// missing (reported).
bool LoadWindowDefinition(int32_t entry);
// The keywords of an opened definition applied from its position (the
// caller holds RenderLock and has cleared what it needs).
void ApplyWindowDefinition(ScreenDefinition& definition);

// The button strip (LayerWindowButtons record 16 and the pieces that go
// with it) for a strip kind of SetWindow: 1, 2, 3, 4, 10, 11 or 20 (with
// `kind20Picture`, the strip picture of kind 20). Any other kind: nothing,
// false.
bool SetWindowButtonStrip(int32_t kind, int32_t kind20Picture);
// ShowMessageWindow's rebuild of the strip that record 16 (restored) names
// by its stored imageId: the pieces that go with it, not its rectangle.
void RestoreWindowButtonStrip(int32_t kind20Picture);
// The SetWindow kind whose strip stores `imageId` in record 16 (kinds 3 and
// 4 store 4 and 8); 0 for a value no kind stores.
int32_t WindowStripKindOf(int32_t imageId);

}  // namespace tsumugi
