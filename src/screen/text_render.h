// The text rasteriser: draws CP932 message text with its markup, one glyph
// per square cell, into an 880-wide top-down sheet of 3-byte pixels (a
// TextSheet, or rows of another buffer laid out the same way).
//
// Markup (two bytes each): "/r" line break, "/s" one empty cell, "/w" wait
// point, any other "/x" skipped. A full-width space met where a character may
// start is rewritten in the caller's text to "/s" first, so callers pass
// their own copy of script text.
//
// The text ends at a zero byte (in either byte of a character or after a
// markup code) or at the end of the span; nothing beyond it is read. Every
// glyph write is clipped to the sheet (rows = min(160, sheet bytes / 2640)).
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

inline constexpr int kTextSheetRowBytes = 2640;
inline constexpr int kTextSheetClearBytes = 422400;

// Cells per sheet line (a row holds one more: the hanging cell) and the side
// of a cell in pixels, set by SetTextLayoutMetrics.
extern int32_t CellsPerLine;
extern int32_t TextCellSize;

// CellsPerLine = 26; TextCellSize = 32 when wide (screen not 640 wide), else 24.
void SetTextLayoutMetrics(bool wide);

// Draws the text; clear != 0 zeroes the sheet's 422,400 bytes first (as far
// as the span reaches). Returns the number of cells used.
int RenderTextToSheet(std::span<char> text, std::span<uint8_t> sheet, int clear);

// The variant of messages with the per-character layout flag: while
// HistoryPosition is 0 (and measure is non-zero) it writes the per-character
// advances of record 0 of MessageHistory. "/r" takes one cell here.
int RenderTextToSheetMeasured(std::span<char> text, std::span<uint8_t> sheet, int clear,
                              int measure);

// Turns record 0's advances, for LayerMessageText's character count, into x
// offsets and line numbers. True.
bool BuildCharOffsets();

}  // namespace tsumugi
