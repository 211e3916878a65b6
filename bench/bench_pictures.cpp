// Decoding an 800x600 picture item against a plain memcpy of the frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "frame_baseline.h"
#include "kit/picture.h"
#include "screen/rle.h"

namespace {

using tsumugi::bench::kFrameBytes;
namespace kit = tsumugi::kit;

// A drawn-looking background: a diagonal gradient in bands, a few flat
// shapes and a patterned panel, so that the stream mixes single pixels with
// runs of many lengths.
kit::Picture RealisticPicture() {
  kit::Picture picture = kit::Gradient(800, 600, {200, 120, 40}, {40, 90, 220},
                                       kit::GradientDirection::Diagonal, 160);
  // Later shapes paint over earlier ones, so the order of these calls decides what the stream
  // holds.
  kit::FillRect(picture, 0, 430, 800, 170, {30, 30, 40});
  kit::FillRect(picture, 60, 80, 220, 300, {180, 180, 170});
  kit::FillCircle(picture, 560, 200, 120, {20, 200, 240});
  const kit::Picture panel = kit::Checkerboard(200, 120, 3, {0, 0, 0}, {255, 255, 255});
  // The panel covers x 520 to 719 and y 450 to 569, so it lies inside the frame and wholly on the
  // dark rectangle that starts at row 430.
  for (int y = 0; y < panel.height; ++y)
    for (int x = 0; x < panel.width; ++x) picture.Set(520 + x, 450 + y, panel.At(x, y));
  return picture;
}

// The same colours with an alpha channel of three levels: columns 270 to 529 opaque, a 20-pixel
// strip at 128 on either side of them, and 0 elsewhere.
kit::Picture RealisticSprite() {
  kit::Picture sprite = RealisticPicture();
  // Clears the whole channel first, since the loop below writes columns 250 to 549 only.
  kit::FillAlpha(sprite, 0);
  for (int y = 0; y < sprite.height; ++y)
    for (int x = 250; x < 550; ++x)
      sprite.alpha[sprite.PixelIndex(x, y)] = x < 270 || x >= 530 ? 128 : 255;
  return sprite;
}

// The picture is drawn and encoded before the loop, so that only the decoding is timed.
void BM_Rle24Decode800x600(benchmark::State& state) {
  const kit::Bytes stream = kit::EncodeRle24(RealisticPicture());
  std::vector<uint8_t> dst(kFrameBytes + 8);
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    // The last argument is a count of pixels, 480,000, not of bytes.
    benchmark::DoNotOptimize(tsumugi::DecodeRle24Picture(stream, dst, 800 * 600));
    benchmark::ClobberMemory();
  }
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
  ratio.Report();
}
BENCHMARK(BM_Rle24Decode800x600)->Unit(benchmark::kMicrosecond);

// Colour and mask go to separate buffers of equal size, so the decoder has more to fill than the
// single frame of the memcpy it is compared with.
void BM_Rle32Decode800x600(benchmark::State& state) {
  const kit::Bytes stream = kit::EncodeRle32(RealisticSprite());
  std::vector<uint8_t> colour(kFrameBytes + 8);
  std::vector<uint8_t> mask(kFrameBytes + 8);
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tsumugi::DecodeRle32Picture(stream, colour, mask, 800 * 600));
    benchmark::ClobberMemory();
  }
  // The encoded size, reported so that a change in time can be told from a change in the test
  // stream.
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
  ratio.Report();
}
BENCHMARK(BM_Rle32Decode800x600)->Unit(benchmark::kMicrosecond);

}  // namespace
