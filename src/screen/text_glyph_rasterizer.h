// The one object that turns character codes into glyph bitmaps for the text
// rasteriser: it holds the selected glyph source (the font), the last glyph
// and its metrics, and the font's ascent.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/glyph_source.h"

namespace tsumugi {

// What the text font asks of the system font: a cell height, a Shift-JIS
// character set and a face name (CP932 bytes).
struct TextFontRecord {
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  char faceName[32] = {};
};

class GlyphRasterizer {
 public:
  // Clears the glyph and the font; returns the object.
  GlyphRasterizer& Init();
  // Drops the glyph and the font.
  void Destroy();
  // Keeps the font and reads its ascent. 0.
  int SelectGlyphFont(std::unique_ptr<GlyphSource> font);
  // Opens the system font the record names: 1 when there is none, else it
  // is selected and 0.
  int CreateGlyphFont(const TextFontRecord& font);
  // The code of the two bytes at text, first byte high.
  static uint16_t SwapCodeBytes(const char* text) {
    return static_cast<uint16_t>((static_cast<uint8_t>(text[0]) << 8) | static_cast<uint8_t>(text[1]));
  }
  // Makes the glyph of code the current one: 1, or 0 (no glyph, metrics
  // cleared) when the font has none or the bitmap is malformed.
  int RasterizeGlyph(uint16_t code);

  // The last glyph (null after a failed RasterizeGlyph) and its metrics.
  const GlyphBitmap* glyph() const { return glyph_; }
  int32_t blackBoxWidth() const { return blackBoxWidth_; }
  int32_t blackBoxHeight() const { return blackBoxHeight_; }
  int32_t originY() const { return originY_; }
  int32_t ascent() const { return ascent_; }

 private:
  std::unique_ptr<GlyphSource> font_;
  const GlyphBitmap* glyph_ = nullptr;
  int32_t blackBoxWidth_ = 0;
  int32_t blackBoxHeight_ = 0;
  int32_t originY_ = 0;
  int32_t ascent_ = 0;
};

}  // namespace tsumugi
