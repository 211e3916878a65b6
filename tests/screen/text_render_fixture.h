// A text sheet and a scripted glyph source for the rasteriser tests. The
// sheet sits inside a larger buffer whose guard bytes must stay untouched.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/scripted_glyphs.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "state/pictures.h"

namespace tsumugi::test {

inline constexpr uint8_t kSheetGuard = 0xa5;

// The pixels of one sheet value: their bounding box and count.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  int pixels = 0;
};

class TextRenderTest : public ::testing::Test {
 protected:
  // Ascent 17; every code not set below is a wide 18 x 18 glyph of level 1.
  void Install(bool wide) {
    SetTextLayoutMetrics(wide);
    auto source = std::make_unique<kit::ScriptedGlyphSource>(17, kit::BlockGlyph(18, 18, 16, 1));
    glyphs = source.get();
    UseTextGlyphSource(std::move(source));
  }
  void SetUp() override {
    Install(false);
    std::fill(std::begin(TextWaitPoints), std::end(TextWaitPoints), -1);
    std::fill(std::begin(TextLineStarts), std::end(TextLineStarts), -1);
  }
  void TearDown() override { FreeTextFont(); }

  std::span<uint8_t> Sheet(size_t bytes = kTextSheetBytes) {
    buffer.assign(bytes + 64, kSheetGuard);
    return std::span<uint8_t>(buffer.data(), bytes);
  }
  bool GuardIntact(size_t sheetBytes) const {
    return std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(sheetBytes), buffer.end(),
                       [](uint8_t b) { return b == kSheetGuard; });
  }

  // Renders UTF-8 text (converted to CP932) into a fresh cleared sheet.
  int Render(std::string_view utf8) {
    text = kit::ToCp932(utf8);
    text.push_back('\0');
    return RenderTextToSheet(std::span<char>(text.data(), text.size()), Sheet(), 1);
  }

  InkBox Ink(uint8_t value) const {
    InkBox box{880, 160, -1, -1, 0};
    const int rows = std::min<int>(160, static_cast<int>(buffer.size() / 2640));
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 880; ++x) {
        const uint8_t* p = buffer.data() + static_cast<size_t>(y) * 2640 + x * 3;
        if (p[0] != value) continue;
        EXPECT_TRUE(p[1] == value && p[2] == value) << "pixel " << x << "," << y;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
        ++box.pixels;
      }
    return box;
  }

  kit::ScriptedGlyphSource* glyphs = nullptr;
  std::vector<uint8_t> buffer;
  std::string text;
};

}  // namespace tsumugi::test
