/*
 * Builds uniform test glyphs and serves them by code, counting lookups as it goes.
 */
#include "kit/scripted_glyphs.h"

namespace tsumugi::kit {

GlyphBitmap BlockGlyph(int w, int h, int originY, uint8_t level) {
  GlyphBitmap glyph;
  glyph.blackBoxWidth = w;
  glyph.blackBoxHeight = h;
  glyph.originY = originY;
  // Rounds up to a multiple of 4: width 5 gives 8, and the padding stays 0.
  glyph.rowBytes = (w + 3) / 4 * 4;
  glyph.levels.assign(static_cast<size_t>(glyph.rowBytes) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) glyph.levels[static_cast<size_t>(y) * glyph.rowBytes + x] = level;
  return glyph;
}

const GlyphBitmap* ScriptedGlyphSource::Glyph(uint16_t code) {
  ++requests_[code];
  // A code set to nullopt returns null here and does not reach the fallback.
  if (auto found = glyphs_.find(code); found != glyphs_.end())
    return found->second ? &*found->second : nullptr;
  return fallback_ ? &*fallback_ : nullptr;
}

int ScriptedGlyphSource::Requests(uint16_t code) const {
  auto found = requests_.find(code);
  return found == requests_.end() ? 0 : found->second;
}

}  // namespace tsumugi::kit
