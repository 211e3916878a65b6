// Glyphs for the text rasteriser, in the form a GDI 4-bit grey glyph outline
// has: a top-down bitmap of levels 0-16 covering the black box, rows padded
// to a multiple of 4 bytes, the glyph origin's y (baseline to the top of the
// black box) and the font's ascent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tsumugi {

struct GlyphBitmap {
  int32_t blackBoxWidth = 0;
  int32_t blackBoxHeight = 0;
  int32_t originY = 0;
  int32_t rowBytes = 0;         // blackBoxWidth rounded up to 4
  std::vector<uint8_t> levels;  // rowBytes x blackBoxHeight, 0-16
};

// Byte width of a bitmap row: the black-box width padded to 4 bytes.
inline int32_t GlyphRowBytes(int32_t blackBoxWidth) { return (blackBoxWidth + 3) / 4 * 4; }

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Baseline to the top of the cell, in pixels.
  virtual int32_t Ascent() const = 0;
  // The glyph of a double-byte CP932 code (lead byte in bits 8-15); null
  // when the font cannot make one. Valid as long as the source lives.
  virtual const GlyphBitmap* Glyph(uint16_t code) = 0;
};

// The system font through FreeType and fontconfig, with a cell height
// (ascent + descent) of cellHeight pixels: preferredFamily (UTF-8) when
// installed, else the best Japanese monospace Gothic. Null when no font with
// Japanese glyphs is found.
std::unique_ptr<GlyphSource> OpenFontGlyphSource(int cellHeight, std::string_view preferredFamily);

}  // namespace tsumugi
