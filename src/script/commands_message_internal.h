// Pieces shared by the files of the message commands.
#pragma once

#include <cstdint>

namespace tsumugi::message {

// The fade speed of a speed argument: 1 1593, 2 2800, 3 4500, other 6200.
int32_t FadeSpeedFor(int32_t speedArgument);

// The reveal step (milliseconds per character / 10) of a FontRank: 0 shows
// the message at once (step 1), 1 is 3, 2 is 6, any other 12.
int32_t RevealStepFor(int32_t fontRank);

// Renders a zero-ended copy of `text` (at most 511 bytes) into the glyph
// sheet, cleared first, and returns the cell count cut to 78. The copy, with
// the rasteriser's full-width space rewrite, goes to `rendered`.
int RenderMessageText(const char* text, char (&rendered)[512]);

// The click icon at the font position of the window layout or of the script;
// with neither, the text layer moves to its default x instead.
void PlaceClickIcon();

// The text's place: x, and y given as the distance of the line's foot from
// the bottom of the screen; kept for the saved game and as the window
// layout's font position.
void SetFontPosition(int32_t x, int32_t fromBottom);

// The name layer's cell size and its place without a name position: 120 x 30
// at (0, 345) on a 640-wide screen, else 136 x 34 at (9, 435).
struct NameCellGeometry {
  int32_t width;
  int32_t height;
  int32_t x;
  int32_t y;
};
NameCellGeometry DefaultNameCell();

}  // namespace tsumugi::message
