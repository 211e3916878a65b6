// The FreeType glyph source: one face picked by fontconfig, sized so that
// ascent + descent (the font's Windows metrics) equal the cell height.
// Glyphs are cached by code, so none is rasterised twice.
//
// Level mapping: FreeType's 8-bit coverage c (0-255) becomes the GDI-style
// level (c x 16 + 127) / 255, i.e. c scaled to 0-16 and rounded to nearest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/glyph_source.h"

namespace tsumugi {

// The coverage-to-level mapping above.
inline uint8_t CoverageToGlyphLevel(uint8_t coverage) {
  return static_cast<uint8_t>((coverage * 16 + 127) / 255);
}

// Where fontconfig found the font.
struct FontFace {
  std::string family;
  std::string file;
  int index = 0;
};

// The installed face for preferredFamily, else the best Japanese monospace
// Gothic; an empty file when there is none.
FontFace FindJapaneseGothicFace(std::string_view preferredFamily);
// Starts loading fontconfig's configuration and font list on a thread of its
// own (some 10 ms with a font cache, seconds without one), for the next
// FindJapaneseGothicFace to take; start-up calls it once the start is sure, so
// that the text font is made without the wait.
void PrepareFontConfig();

class FontGlyphSource final : public GlyphSource {
 public:
  // Null when the face cannot be opened or sized.
  static std::unique_ptr<FontGlyphSource> Open(const FontFace& face, int cellHeight);
  ~FontGlyphSource() override;
  FontGlyphSource(const FontGlyphSource&) = delete;
  FontGlyphSource& operator=(const FontGlyphSource&) = delete;

  int32_t Ascent() const override { return ascent_; }
  const GlyphBitmap* Glyph(uint16_t code) override;

  const FontFace& Face() const { return face_; }
  // How many codes were rasterised (cache misses).
  int RasterizedCount() const { return rasterized_; }

 private:
  struct FreeType;
  FontGlyphSource(FontFace face, std::unique_ptr<FreeType> freeType, int32_t ascent);
  std::unique_ptr<GlyphBitmap> Rasterize(uint16_t code);

  FontFace face_;
  std::unique_ptr<FreeType> freeType_;
  int32_t ascent_ = 0;
  int rasterized_ = 0;
  std::unordered_map<uint16_t, std::unique_ptr<GlyphBitmap>> cache_;
};

}  // namespace tsumugi
