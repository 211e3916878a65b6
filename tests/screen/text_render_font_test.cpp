// Real text through the system font: every glyph lands in its own cell and
// no code is rasterised twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "platform/glyph_source_font.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

// Drives the text renderer with a real font, checking first the layout at each screen width and
// then the glyph cache. The layout part initialises the font for a width, renders one marked-up
// line into a zeroed sheet and reduces the ink to cell numbers. The cache part installs its own
// source and reads that source's raster counter after each of two renders. Both release the font
// at the end, because font, metrics and screen width are global state.
class RealFontTextTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    FreeTextFont();
    ScreenWidth = 800;
  }
};

TEST_P(RealFontTextTest, GlyphsLandInTheirCells) {
  ScreenWidth = GetParam();
  ASSERT_TRUE(InitTextFont());
  const int cell = TextCellSize;
  EXPECT_EQ(cell, ScreenWidth == 640 ? 24 : 32);
  EXPECT_EQ(TextFont.height, ScreenWidth == 640 ? 20 : 24);
  std::string text = kit::ToCp932("あ漢字/rカナ/s語");
  text.push_back('\0');
  std::vector<uint8_t> sheet(kTextSheetBytes, 0);
  // Three characters take cells 0 to 2, the break moves on to cell 26, and カ, ナ, the empty cell
  // and 語 take 26 to 29, hence 30.
  EXPECT_EQ(RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 1), 30);
  // Cells with ink, on the 27-wide grid of a sheet row.
  std::set<int> inked;
  for (int y = 0; y < kTextSheetHeight; ++y)
    for (int x = 0; x < kTextSheetWidth; ++x)
      if (sheet[static_cast<size_t>(y) * 2640 + x * 3] != 0) inked.insert((y / cell) * 27 + x / cell);
  // A line holds 26 cells but the grid counts 27, so the second line starts at 27; 29 is absent
  // because /s leaves no ink.
  EXPECT_EQ(inked, (std::set<int>{0, 1, 2, 27, 28, 30}));
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, RealFontTextTest, ::testing::Values(640, 800));

TEST(RealFontCacheTest, ARepeatedMessageRasterisesNothingAgain) {
  SetTextLayoutMetrics(true);
  const FontFace face = FindJapaneseGothicFace("ＭＳ ゴシック");
  ASSERT_FALSE(face.file.empty());
  auto owned = FontGlyphSource::Open(face, 24);
  ASSERT_NE(owned, nullptr);
  // Ownership moves to the text font below, so this pointer may be read only until FreeTextFont.
  FontGlyphSource* source = owned.get();
  UseTextGlyphSource(std::move(owned));
  // 78 characters, many of them repeated.
  const std::string utf8 =
      "春の風が吹いて、桜の花びらが舞い落ちる。彼女は静かに微笑んで、僕の手を取った。"
      "「また会えるよね」と彼女は言った。僕は何も言えずにただ頷いた。春の風。花が舞う";
  std::string text = kit::ToCp932(utf8);
  text.push_back('\0');
  std::set<std::string> distinct;
  for (size_t i = 0; i + 1 < text.size(); i += 2) distinct.insert(text.substr(i, 2));
  std::vector<uint8_t> sheet(kTextSheetBytes, 0);
  // Rendering may rewrite its input, so each pass gets a fresh copy of the same bytes.
  std::string copy = text;
  const int cells = RenderTextToSheet(std::span<char>(copy.data(), copy.size()), sheet, 1);
  EXPECT_EQ(cells, 78);
  EXPECT_EQ(source->RasterizedCount(), static_cast<int>(distinct.size()));
  copy = text;
  RenderTextToSheet(std::span<char>(copy.data(), copy.size()), sheet, 1);
  EXPECT_EQ(source->RasterizedCount(), static_cast<int>(distinct.size()));
  FreeTextFont();
}

}  // namespace
}  // namespace tsumugi
