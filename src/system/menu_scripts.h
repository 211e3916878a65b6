// The menu scripts: entries of the definition archive whose commands fill
// the menu tables (items, objects, links, roll and title animations), the
// frame lists of the animation slots and layer animations, the load lists
// and the lines and objects drawn into the background. If blocks make a
// menu depend on the flags, counters and the extras table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/definition_archive.h"
#include "common/definition_language.h"

namespace tsumugi {

// Runs definition entry `entry` for `channel` (0 the menus, else the
// animation slot or layer animation its frame keywords fill). True at the
// script's end; false, reported, when the definition archive is missing.
// The tables are not cleared here: the callers clear what they need.
bool RunMenuScript(int32_t entry, int32_t channel);
// The same over an opened definition (its position on the entry).
bool RunMenuScriptDefinition(ScreenDefinition& definition, int32_t channel);

// The line keywords, into the BackgroundPicture under RenderLock; points
// outside the picture are not plotted.
void DrawSpriteLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g,
                    int32_t b);
void DrawDottedSpriteLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g,
                          int32_t b);

// WriteObject's copy: MenuObject[object]'s rectangle of the PartsSheet into
// the BackgroundPicture at full strength, clipped to both pictures, under
// RenderLock.
void CopyObjectToPicture(int32_t object);

}  // namespace tsumugi
