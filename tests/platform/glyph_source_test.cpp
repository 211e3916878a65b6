// The FreeType glyph source with the installed Japanese Gothic.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/glyph_source_font.h"

namespace tsumugi {
namespace {

// Checks the scaling of 8-bit coverage to glyph levels 0 to 16, then the glyphs rasterised from a
// real font. The font tests run once per cell height, each with a newly opened source, so cached
// glyphs and the raster count start afresh in every test. They look at how a glyph's box sits in
// its cell, how its rows are laid out, and that lookups are remembered.
TEST(GlyphLevelTest, CoverageMapsToSeventeenLevelsRounded) {
  struct Case {
    int coverage;
    int level;
  };
  // The level is coverage * 16 / 255 to the nearest whole: 7 gives 0.44 and so 0, 8 gives 0.50196
  // and so 1. The pairs 135/136 and 247/248 straddle a half in the same way.
  for (const Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{120, 8}, Case{128, 8},
                       Case{135, 8}, Case{136, 9}, Case{247, 15}, Case{248, 16}, Case{255, 16}})
    EXPECT_EQ(CoverageToGlyphLevel(static_cast<uint8_t>(c.coverage)), c.level) << c.coverage;
}

class FontGlyphSourceTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // "ＭＳ ゴシック" is not shipped with Debian: the Gothic fallback is found.
    face = FindJapaneseGothicFace("ＭＳ ゴシック");
    ASSERT_FALSE(face.file.empty()) << "no Japanese Gothic font (fonts-ipafont-gothic)";
    source = FontGlyphSource::Open(face, GetParam());
    ASSERT_NE(source, nullptr);
  }
  FontFace face;
  std::unique_ptr<FontGlyphSource> source;
};

TEST_P(FontGlyphSourceTest, FullWidthGlyphsFitTheCell) {
  const int cell = GetParam();
  EXPECT_GT(source->Ascent(), cell / 2);
  EXPECT_LE(source->Ascent(), cell);
  // あ 漢 Ａ ー
  for (uint16_t code : {0x82A0, 0x8ABF, 0x8260, 0x815B}) {
    const GlyphBitmap* glyph = source->Glyph(code);
    ASSERT_NE(glyph, nullptr) << std::hex << code;
    EXPECT_GT(glyph->blackBoxWidth, cell / 3);
    EXPECT_LE(glyph->blackBoxWidth, cell);
    EXPECT_GT(glyph->blackBoxHeight, 0);
    EXPECT_LE(glyph->originY, source->Ascent());
    // The black box lies inside the cell.
    EXPECT_GE(source->Ascent() - glyph->originY, 0);
    // Ascent minus originY is the gap above the box. With cell 20, ascent 17, originY 15 and
    // height 16, the box covers rows 2 to 17 and fits.
    EXPECT_LE(source->Ascent() - glyph->originY + glyph->blackBoxHeight, cell);
    // One byte per pixel, rows padded to a multiple of four: a box 18 wide takes 20 bytes a row.
    EXPECT_EQ(glyph->rowBytes % 4, 0);
    EXPECT_GE(glyph->rowBytes, glyph->blackBoxWidth);
    ASSERT_EQ(glyph->levels.size(), static_cast<size_t>(glyph->rowBytes) * glyph->blackBoxHeight);
    EXPECT_LE(*std::max_element(glyph->levels.begin(), glyph->levels.end()), 16);
    EXPECT_EQ(*std::max_element(glyph->levels.begin(), glyph->levels.end()), 16);
  }
}

TEST_P(FontGlyphSourceTest, EachCodeIsRasterisedOnce) {
  const GlyphBitmap* first = source->Glyph(0x82A0);
  EXPECT_EQ(source->Glyph(0x82A0), first);
  EXPECT_EQ(source->Glyph(0x4142), nullptr);  // two single-byte characters, not one code
  EXPECT_EQ(source->Glyph(0x4142), nullptr);
  EXPECT_EQ(source->Glyph(0x85A0), nullptr);  // an unassigned code
  // Five lookups but three distinct codes: a code without a glyph is counted once and its null
  // result remembered as well.
  EXPECT_EQ(source->RasterizedCount(), 3);
}

TEST_P(FontGlyphSourceTest, ThePreferredFamilyWinsWhenInstalled) {
  const FontFace again = FindJapaneseGothicFace(face.family);
  EXPECT_EQ(again.file, face.file);
  EXPECT_EQ(again.family, face.family);
}

INSTANTIATE_TEST_SUITE_P(CellHeights, FontGlyphSourceTest, ::testing::Values(20, 24));

}  // namespace
}  // namespace tsumugi
