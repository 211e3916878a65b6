// The FreeType glyph source.
#include "platform/glyph_source_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/text.h"

namespace tsumugi {

// Owns both handles, so an early return in Open releases whatever was made so far. The face goes
// first, because FT_Done_FreeType also destroys the faces of its library.
struct FontGlyphSource::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

// The one code point of a UTF-8 string, or -1 when it holds none or more.
int32_t SingleCodePoint(const std::string& utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t size = utf8.size();
  if (size == 0) return -1;
  size_t length = s[0] < 0x80 ? 1 : (s[0] & 0xe0) == 0xc0 ? 2 : (s[0] & 0xf0) == 0xe0 ? 3
                                                            : (s[0] & 0xf8) == 0xf0 ? 4 : 0;
  // A length of 0 means the first byte cannot start a character. A size other than the length
  // means a cut character or more than one.
  if (length == 0 || length != size) return -1;
  int32_t cp = length == 1 ? s[0] : length == 2 ? s[0] & 0x1f : length == 3 ? s[0] & 0x0f : s[0] & 0x07;
  // Each following byte adds six bits: e3 81 82 gives 0x3, then 0xc1, then 0x3042.
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (s[i] & 0x3f);
  return cp;
}

// The Unicode character of a double-byte CP932 code, or -1.
int32_t CodeToUnicode(uint16_t code) {
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
  const int32_t cp = SingleCodePoint(Cp932ToUtf8(std::string_view(bytes, 2)));
  // A lone '?' is the converter's mark of a code it does not know.
  return cp == '?' ? -1 : cp;
}

}  // namespace

std::unique_ptr<GlyphSource> OpenFontGlyphSource(int cellHeight, std::string_view preferredFamily) {
  const FontFace face = FindJapaneseGothicFace(preferredFamily);
  if (face.file.empty()) return nullptr;
  return FontGlyphSource::Open(face, cellHeight);
}

std::unique_ptr<FontGlyphSource> FontGlyphSource::Open(const FontFace& face, int cellHeight) {
  if (cellHeight <= 0) return nullptr;
  auto freeType = std::make_unique<FreeType>();
  if (FT_Init_FreeType(&freeType->library) != 0) return nullptr;
  if (FT_New_Face(freeType->library, face.file.c_str(), face.index, &freeType->face) != 0)
    return nullptr;
  FT_Face f = freeType->face;
  // A face with bitmaps only has no outline to scale, and units_per_EM is a factor in the size
  // below.
  if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) return nullptr;
  // GDI's cell is the Windows ascent plus descent; fall back to the
  // horizontal header where there is no OS/2 table.
  double ascender = f->ascender;
  // FreeType gives the descender as a negative number below the baseline, while usWinDescent
  // counts downwards as positive.
  double descender = -static_cast<double>(f->descender);
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
      os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    ascender = os2->usWinAscent;
    descender = os2->usWinDescent;
  }
  if (ascender + descender <= 0) return nullptr;
  // The em size is chosen so that the whole cell comes to cellHeight. With 1000 units per em,
  // ascender 900, descender 300 and a cell of 24, the em is 20 pixels and the ascent 18.
  const double emPixels = cellHeight * f->units_per_EM / (ascender + descender);
  // The size is in 1/64 points, and at 72 dpi a point is one pixel: 20 pixels are passed as 1280.
  if (FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0)
    return nullptr;
  const auto ascent =
      static_cast<int32_t>(std::lround(cellHeight * ascender / (ascender + descender)));
  return std::unique_ptr<FontGlyphSource>(new FontGlyphSource(face, std::move(freeType), ascent));
}

FontGlyphSource::FontGlyphSource(FontFace face, std::unique_ptr<FreeType> freeType, int32_t ascent)
    : face_(std::move(face)), freeType_(std::move(freeType)), ascent_(ascent) {}

// Defined here because the header only declares FreeType, and unique_ptr needs the complete type
// to delete it.
FontGlyphSource::~FontGlyphSource() = default;

const GlyphBitmap* FontGlyphSource::Glyph(uint16_t code) {
  auto found = cache_.find(code);
  // A null result is cached too, so a code the font lacks is not tried again. The map holds
  // pointers, so a glyph already handed out stays where it is when the map grows.
  if (found == cache_.end()) found = cache_.emplace(code, Rasterize(code)).first;
  return found->second.get();
}

std::unique_ptr<GlyphBitmap> FontGlyphSource::Rasterize(uint16_t code) {
  ++rasterized_;
  const int32_t cp = CodeToUnicode(code);
  if (cp < 0) return nullptr;
  FT_Face f = freeType_->face;
  const FT_UInt index = FT_Get_Char_Index(f, static_cast<FT_ULong>(cp));
  // Index 0 is the font's missing-glyph box; null lets the caller see that there is no glyph.
  if (index == 0) return nullptr;
  // Embedded bitmaps are skipped so that the glyph is rendered from its outline, at the size set
  // in Open.
  if (FT_Load_Glyph(f, index, FT_LOAD_NO_BITMAP) != 0) return nullptr;
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  const FT_Bitmap& bitmap = f->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return nullptr;
  auto glyph = std::make_unique<GlyphBitmap>();
  glyph->blackBoxWidth = static_cast<int32_t>(bitmap.width);
  glyph->blackBoxHeight = static_cast<int32_t>(bitmap.rows);
  glyph->originY = f->glyph->bitmap_top;
  glyph->rowBytes = GlyphRowBytes(glyph->blackBoxWidth);
  // Zero filling also clears the row padding, which the copy below does not write: a width of 13
  // gives rows of 16 bytes, the last 3 staying 0.
  glyph->levels.assign(static_cast<size_t>(glyph->rowBytes) * bitmap.rows, 0);
  const int pitch = std::abs(bitmap.pitch);
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    // A negative pitch stores the rows from the bottom up.
    const unsigned sourceRow = bitmap.pitch < 0 ? bitmap.rows - 1 - y : y;
    const unsigned char* row = bitmap.buffer + static_cast<size_t>(sourceRow) * pitch;
    uint8_t* out = glyph->levels.data() + static_cast<size_t>(y) * glyph->rowBytes;
    // Coverage 255 becomes level 16 and 128 becomes 8.
    for (unsigned x = 0; x < bitmap.width; ++x) out[x] = CoverageToGlyphLevel(row[x]);
  }
  return glyph;
}

}  // namespace tsumugi
