// Whole-frame blends against a plain memcpy of the same frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame_baseline.h"
#include "screen/blend.h"

namespace {

using tsumugi::bench::kFrameBytes;

// Input for one blend run: three buffers of kFrameBytes, filled by fixed formulas so that every
// benchmark starts from the same bytes. The mask holds one byte per colour byte, not one per
// pixel.
struct Frames {
  std::vector<uint8_t> dst = std::vector<uint8_t>(kFrameBytes);
  std::vector<uint8_t> src = std::vector<uint8_t>(kFrameBytes);
  std::vector<uint8_t> mask = std::vector<uint8_t>(kFrameBytes);
  Frames() {
    for (size_t i = 0; i < kFrameBytes; ++i) {
      // The cast keeps the low eight bits, so the values wrap: byte 37 gives 259, stored as 3.
      dst[i] = static_cast<uint8_t>(i * 7);
      src[i] = static_cast<uint8_t>(i * 13 + 5);
      // Dividing by 3 gives the three bytes of a pixel one mask value, and the values ramp from
      // pixel to pixel: bytes 765 to 767 get 255, byte 768 starts again at 0.
      mask[i] = static_cast<uint8_t>((i / 3) % 256);
    }
  }
};

// The copy itself, put through the same loop and ratio as the blends, so that its figures can be
// read beside theirs.
void BM_FrameMemcpy(benchmark::State& state) {
  Frames frames;
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    std::memcpy(frames.dst.data(), frames.src.data(), kFrameBytes);
    benchmark::DoNotOptimize(frames.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}
BENCHMARK(BM_FrameMemcpy);

// The blend works in place and dst is not refilled between iterations, so each pass blends src
// over the result of the pass before.
void BM_BlendRunFrame(benchmark::State& state) {
  Frames frames;
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    tsumugi::BlendRun(frames.dst.data(), frames.src.data(), static_cast<int>(kFrameBytes), 128);
    benchmark::DoNotOptimize(frames.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}
BENCHMARK(BM_BlendRunFrame);

// The compositor's way: one call per 800-pixel row.
void BM_BlendRunFrameByRows(benchmark::State& state) {
  Frames frames;
  constexpr int kRowBytes = 800 * 3;
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    // Each call takes a full row of 2,400 bytes, so kFrameBytes must be a multiple of kRowBytes or
    // the last call would run past the buffers.
    for (size_t at = 0; at < kFrameBytes; at += kRowBytes)
      tsumugi::BlendRun(frames.dst.data() + at, frames.src.data() + at, kRowBytes, 200);
    benchmark::DoNotOptimize(frames.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}
BENCHMARK(BM_BlendRunFrameByRows);

void BM_BlendMaskedRunFrame(benchmark::State& state) {
  Frames frames;
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    tsumugi::BlendMaskedRun(frames.dst.data(), frames.src.data(), frames.mask.data(),
                            static_cast<int>(kFrameBytes), 255);
    benchmark::DoNotOptimize(frames.dst.data());
    benchmark::ClobberMemory();
  }
  // Counts destination bytes only; the reads of src and mask are not added, which keeps the rate
  // comparable with the other benchmarks here.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}
BENCHMARK(BM_BlendMaskedRunFrame);

// Each form of the routines on its own, to see what the dispatch gains. The
// biased routine is the character mode's: at alpha 256, over the varying
// mask and over a character's silhouette (clear around, a soft edge, fully
// set inside).
enum class FormCase { Plain, Masked, Biased, BiasedSilhouette };

// Runs one routine of the given kernel set directly, without going through BlendRun or
// BlendMaskedRun.
void BM_BlendFormFrame(benchmark::State& state, tsumugi::BlendKernels kernels, FormCase form) {
  Frames frames;
  if (form == FormCase::BiasedSilhouette) {
    for (size_t i = 0; i < kFrameBytes; ++i) {
      const int x = static_cast<int>(i / 3 % 800) - 400;
      const int y = static_cast<int>(i / 3 / 800) - 300;
      // An ellipse around the frame's centre, positive inside. On the middle row it reaches zero
      // at x = 250; halving y * y stretches it so far that it is cut off at the top and bottom
      // rows.
      const int edge = 250 * 250 - (x * x + y * y / 2);
      // The soft edge is where the value lies between 0 and 4000. On the middle row x = 246 gives
      // 62500 - 60516 = 1984, so mask 124, while x = 241 gives 4419 and is fully set.
      frames.mask[i] = edge <= 0 ? 0 : edge >= 4000 ? 255 : static_cast<uint8_t>(edge / 16);
    }
  }
  const int bytes = static_cast<int>(kFrameBytes);
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    // The switch is taken once per frame, so its cost is lost beside the blend of a whole frame.
    switch (form) {
      case FormCase::Plain: kernels.run(frames.dst.data(), frames.src.data(), bytes, 128); break;
      case FormCase::Masked:
        kernels.masked(frames.dst.data(), frames.src.data(), frames.mask.data(), bytes, 255);
        break;
      case FormCase::Biased:
      case FormCase::BiasedSilhouette:
        kernels.biased(frames.dst.data(), frames.src.data(), frames.mask.data(), bytes, 256);
        break;
    }
    benchmark::DoNotOptimize(frames.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}

// The initialiser runs for its side effect: it registers the benchmarks during static
// initialisation, as the BENCHMARK macro does for the fixed ones.
const bool kFormsRegistered = [] {
  const std::pair<const char*, FormCase> cases[] = {
      {"BM_BlendRunFrame/", FormCase::Plain},
      {"BM_BlendMaskedRunFrame/", FormCase::Masked},
      {"BM_BlendMaskedRunBiasedFrame/", FormCase::Biased},
      {"BM_BlendMaskedRunBiasedSilhouette/", FormCase::BiasedSilhouette}};
  // Four benchmarks per available kernel set, each named by its form and then the set's name after
  // the slash.
  for (const tsumugi::BlendKernels& kernels : tsumugi::AvailableBlendKernels())
    for (const auto& [name, form] : cases)
      benchmark::RegisterBenchmark((std::string(name) + kernels.name).c_str(), BM_BlendFormFrame,
                                   kernels, form);
  return true;
}();

}  // namespace
