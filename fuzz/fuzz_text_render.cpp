// RenderTextToSheet and the measured variant over arbitrary bytes with a
// scripted glyph source: the text is never read past its end, nothing is
// written outside the sheet, and the recorded cells stay in their tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kit/scripted_glyphs.h"
#include "screen/text_font.h"
#include "screen/text_render.h"

namespace {

constexpr uint8_t kGuard = 0xa5;
constexpr size_t kGuardBytes = 64;

}  // namespace

// Input: one byte choosing the metrics, the variant, the sheet rows and the
// glyphs; then the text (not zero-ended: its end is the end of the input).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  tsumugi::SetTextLayoutMetrics((mode & 1) != 0);
  // Odd glyphs: wider than the cell, taller than the sheet row, above the
  // top, with levels beyond 16.
  auto source = std::make_unique<tsumugi::kit::ScriptedGlyphSource>(
      17, tsumugi::kit::BlockGlyph(18, 18, 16, 16));
  source->Set(0x8142, tsumugi::kit::BlockGlyph(6, 6, 5, 8));
  source->Set(0x8176, tsumugi::kit::BlockGlyph(40, 40, 30, 255));
  source->Set(0x82A0, tsumugi::kit::BlockGlyph(2, 3, -200, 4));
  source->Set(0x82A4, std::nullopt);
  tsumugi::UseTextGlyphSource(std::move(source));

  const size_t rows = (mode & 4) != 0 ? (mode >> 3) % 161 : 160;
  const size_t sheetBytes = rows * tsumugi::kTextSheetRowBytes;
  std::vector<uint8_t> buffer(sheetBytes + kGuardBytes, kGuard);
  std::vector<char> text(data + 1, data + size);
  const std::span<uint8_t> sheet(buffer.data(), sheetBytes);
  const int cells = (mode & 2) != 0
                        ? tsumugi::RenderTextToSheetMeasured(text, sheet, 1, (mode >> 7) ^ 1)
                        : tsumugi::RenderTextToSheet(text, sheet, 1);
  if (cells < 0 || static_cast<size_t>(cells) > text.size() * 13 + 1) __builtin_trap();
  if (!std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(sheetBytes), buffer.end(),
                   [](uint8_t b) { return b == kGuard; }))
    __builtin_trap();
  tsumugi::FreeTextFont();
  return 0;
}
