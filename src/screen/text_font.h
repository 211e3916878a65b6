// The text font of the message rasteriser and its one GlyphRasterizer, from
// engine start-up to shutdown.
#pragma once

#include <memory>

#include "platform/glyph_source.h"
#include "screen/text_glyph_rasterizer.h"

namespace tsumugi {

// Height 20 on a 640-wide screen, else 24; also the width of the box glyphs
// are centred in.
extern TextFontRecord TextFont;

// Sets the layout metrics for the screen width, makes the rasteriser and the
// font ("ＭＳ ゴシック" or the nearest installed Gothic; without one, text
// takes its cells but draws nothing). True.
bool InitTextFont();
// Drops the rasteriser and its font. True.
bool FreeTextFont();

// The rasteriser (null outside InitTextFont .. FreeTextFont).
GlyphRasterizer* TextGlyphRasterizer();

// Makes the rasteriser use the given glyph source instead of the system font
// (tests, fuzzing): TextFont is filled for the current TextCellSize.
void UseTextGlyphSource(std::unique_ptr<GlyphSource> source);

}  // namespace tsumugi
