/*
 * Fetches glyphs from one selected source and keeps the latest with its metrics, so a caller
 * selects a font, rasterises a code, then reads the accessors.
 */
#include "screen/text_glyph_rasterizer.h"

#include <cstring>
#include <string>

#include "platform/text.h"

namespace tsumugi {

GlyphRasterizer& GlyphRasterizer::Init() {
  font_.reset();
  glyph_ = nullptr;
  blackBoxWidth_ = blackBoxHeight_ = originY_ = ascent_ = 0;
  return *this;
}

void GlyphRasterizer::Destroy() { Init(); }

int GlyphRasterizer::SelectGlyphFont(std::unique_ptr<GlyphSource> font) {
  font_ = std::move(font);
  // The old glyph came from the previous source, so it is dropped along with it.
  glyph_ = nullptr;
  ascent_ = font_ != nullptr ? font_->Ascent() : 0;
  return 0;
}

int GlyphRasterizer::CreateGlyphFont(const TextFontRecord& font) {
  // The bounded length copes with a name that fills all 32 bytes without a zero.
  const std::string face(font.faceName, strnlen(font.faceName, sizeof font.faceName));
  std::unique_ptr<GlyphSource> source = OpenFontGlyphSource(font.height, Cp932ToUtf8(face));
  // When opening fails, the font and glyph selected before stay in place.
  if (source == nullptr) return 1;
  return SelectGlyphFont(std::move(source));
}

int GlyphRasterizer::RasterizeGlyph(uint16_t code) {
  glyph_ = font_ != nullptr ? font_->Glyph(code) : nullptr;
  // A bitmap smaller than its metrics say is treated as no glyph at all.
  if (glyph_ != nullptr &&
      (glyph_->blackBoxWidth < 0 || glyph_->blackBoxHeight < 0 ||
       glyph_->rowBytes < glyph_->blackBoxWidth ||
       glyph_->levels.size() <
           static_cast<size_t>(glyph_->rowBytes) * static_cast<size_t>(glyph_->blackBoxHeight)))
    glyph_ = nullptr;
  if (glyph_ == nullptr) {
    // The ascent is kept, since it belongs to the font and not the glyph.
    blackBoxWidth_ = blackBoxHeight_ = originY_ = 0;
    return 0;
  }
  blackBoxWidth_ = glyph_->blackBoxWidth;
  blackBoxHeight_ = glyph_->blackBoxHeight;
  originY_ = glyph_->originY;
  return 1;
}

}  // namespace tsumugi
