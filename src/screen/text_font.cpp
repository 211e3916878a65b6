/*
 * Owns the single glyph rasteriser and the record that describes its font. The cell size must be
 * set before the record is filled, because the font height is derived from it.
 */
#include "screen/text_font.h"

#include <cstring>

#include "screen/text_render.h"
#include "state/screen_layout.h"

namespace tsumugi {

TextFontRecord TextFont;

namespace {

std::unique_ptr<GlyphRasterizer> rasterizer;

// "ＭＳ ゴシック"
constexpr char kTextFontFace[] = "\x82l\x82r \x83S\x83V\x83" "b\x83N";

void FillTextFont() {
  TextFont = {};
  TextFont.height = TextCellSize == 24 ? 20 : 24;
  TextFont.weight = 400;
  TextFont.charSet = 128;
  // Copies the terminating zero too; the 14 bytes fit the 32-byte field.
  std::memcpy(TextFont.faceName, kTextFontFace, sizeof kTextFontFace);
}

}  // namespace

bool InitTextFont() {
  SetTextLayoutMetrics(ScreenWidth != 640);
  rasterizer = std::make_unique<GlyphRasterizer>();
  rasterizer->Init();
  FillTextFont();
  rasterizer->CreateGlyphFont(TextFont);
  return true;
}

bool FreeTextFont() {
  if (rasterizer != nullptr) rasterizer->Destroy();
  rasterizer.reset();
  return true;
}

// The pointer is borrowed and dangles after FreeTextFont, so fetch it anew for each use.
GlyphRasterizer* TextGlyphRasterizer() { return rasterizer.get(); }

void UseTextGlyphSource(std::unique_ptr<GlyphSource> source) {
  if (rasterizer == nullptr) {
    rasterizer = std::make_unique<GlyphRasterizer>();
    rasterizer->Init();
  }
  FillTextFont();
  rasterizer->SelectGlyphFont(std::move(source));
}

}  // namespace tsumugi
