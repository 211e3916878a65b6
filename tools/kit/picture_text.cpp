// Text drawn into kit pictures (the labels of the sample game's menus)
// through the engine's own glyph source.
#include <memory>

#include "kit/picture.h"
#include "platform/glyph_source.h"

namespace tsumugi::kit {

void DrawText(Picture& picture, int x, int y, int cell, Bgr colour, std::string_view utf8) {
  // The font is opened anew for each call, at the cell's size.
  const std::unique_ptr<GlyphSource> font = OpenFontGlyphSource(cell, "ＭＳ ゴシック");
  if (!font) return;
  const std::string text = ToCp932(utf8);
  // Takes two bytes per character, so a single-byte character would shift the pairs after it. The
  // cell advances even when a glyph is missing, which leaves a blank.
  for (size_t i = 0; i + 1 < text.size(); i += 2, x += cell) {
    const uint16_t code = static_cast<uint16_t>((static_cast<uint8_t>(text[i]) << 8) |
                                                static_cast<uint8_t>(text[i + 1]));
    const GlyphBitmap* glyph = font->Glyph(code);
    if (glyph == nullptr) continue;
    const int left = x + (cell - glyph->blackBoxWidth) / 2;
    // Ascent puts the baseline below y, and originY is how far the glyph rises above it.
    const int top = y + font->Ascent() - glyph->originY;
    for (int row = 0; row < glyph->blackBoxHeight; ++row)
      for (int col = 0; col < glyph->blackBoxWidth; ++col) {
        const int level = glyph->levels[static_cast<size_t>(row * glyph->rowBytes + col)];
        // Scales grey levels to alpha: 16 becomes 255 and 8 becomes 127.
        LayPixel(picture, left + col, top + row, colour, level * 255 / 16);
      }
  }
}

}  // namespace tsumugi::kit
