// A 78-character message into the text sheet with the system font: with a
// warm glyph cache (every code already rasterised) and a cold one (a fresh
// font each time, opened outside the timing). The warm case also reports
// its ratio to a frame memcpy; the cold one cannot, its wall time includes
// the paused font opening.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frame_baseline.h"
#include "kit/kit.h"
#include "platform/glyph_source_font.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "state/pictures.h"

namespace {

using namespace tsumugi;

std::string Message() {
  std::string text = kit::ToCp932(
      "春の風が吹いて、桜の花びらが舞い落ちる。彼女は静かに微笑んで、僕の手を取った。"
      "「また会えるよね」と彼女は言った。僕は何も言えずにただ頷いた。春の風。花が舞う");
  text.push_back('\0');
  return text;
}

std::unique_ptr<GlyphSource> OpenFont() {
  static const FontFace face = FindJapaneseGothicFace("ＭＳ ゴシック");
  return FontGlyphSource::Open(face, 24);
}

void BM_TextMessageWarm(benchmark::State& state) {
  SetTextLayoutMetrics(true);
  auto font = OpenFont();
  if (font == nullptr) {
    state.SkipWithError("no Japanese Gothic font");
    return;
  }
  UseTextGlyphSource(std::move(font));
  const std::string message = Message();
  std::string text = message;
  std::vector<uint8_t> sheet(kTextSheetBytes);
  RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 1);
  bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    text = message;
    benchmark::DoNotOptimize(RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 1));
    benchmark::ClobberMemory();
  }
  ratio.Report();
  FreeTextFont();
}
BENCHMARK(BM_TextMessageWarm)->Unit(benchmark::kMicrosecond);

void BM_TextMessageCold(benchmark::State& state) {
  SetTextLayoutMetrics(true);
  const std::string message = Message();
  std::string text = message;
  std::vector<uint8_t> sheet(kTextSheetBytes);
  for (auto _ : state) {
    state.PauseTiming();
    auto font = OpenFont();
    if (font == nullptr) {
      state.SkipWithError("no Japanese Gothic font");
      break;
    }
    UseTextGlyphSource(std::move(font));
    text = message;
    state.ResumeTiming();
    benchmark::DoNotOptimize(RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 1));
    benchmark::ClobberMemory();
  }
  FreeTextFont();
}
BENCHMARK(BM_TextMessageCold)->Unit(benchmark::kMicrosecond);

}  // namespace
