// A glyph source for tests and fuzzing: glyphs are given per code, every
// other code gets a default glyph, and every request is counted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/glyph_source.h"

namespace tsumugi::kit {

// A w x h glyph (rows padded to 4 bytes) filled with one level.
GlyphBitmap BlockGlyph(int w, int h, int originY, uint8_t level);

class ScriptedGlyphSource final : public GlyphSource {
 public:
  explicit ScriptedGlyphSource(int32_t ascent, std::optional<GlyphBitmap> fallback = std::nullopt)
      : ascent_(ascent), fallback_(std::move(fallback)) {}

  // The glyph for code; std::nullopt makes the code one without a glyph.
  void Set(uint16_t code, std::optional<GlyphBitmap> glyph) { glyphs_[code] = std::move(glyph); }

  int32_t Ascent() const override { return ascent_; }
  const GlyphBitmap* Glyph(uint16_t code) override;

  // Requests of code so far.
  int Requests(uint16_t code) const;

 private:
  int32_t ascent_;
  std::optional<GlyphBitmap> fallback_;
  std::map<uint16_t, std::optional<GlyphBitmap>> glyphs_;
  std::map<uint16_t, int> requests_;
};

}  // namespace tsumugi::kit
