// Whole-frame blends against a plain memcpy of the same frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame_baseline.h"
#include "screen/blend.h"

namespace {

using tsumugi::bench::kFrameBytes;

struct Frames {
  std::vector<uint8_t> dst = std::vector<uint8_t>(kFrameBytes);
  std::vector<uint8_t> src = std::vector<uint8_t>(kFrameBytes);
  std::vector<uint8_t> mask = std::vector<uint8_t>(kFrameBytes);
  Frames() {
    for (size_t i = 0; i < kFrameBytes; ++i) {
      dst[i] = static_cast<uint8_t>(i * 7);
      src[i] = static_cast<uint8_t>(i * 13 + 5);
      mask[i] = static_cast<uint8_t>((i / 3) % 256);
    }
  }
};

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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}
BENCHMARK(BM_BlendMaskedRunFrame);

// Each form of the routines on its own, to see what the dispatch gains.
void BM_BlendFormFrame(benchmark::State& state, tsumugi::BlendKernels kernels, bool masked) {
  Frames frames;
  tsumugi::bench::MemcpyRatio ratio(state);
  for (auto _ : state) {
    if (masked)
      kernels.masked(frames.dst.data(), frames.src.data(), frames.mask.data(),
                     static_cast<int>(kFrameBytes), 255);
    else
      kernels.run(frames.dst.data(), frames.src.data(), static_cast<int>(kFrameBytes), 128);
    benchmark::DoNotOptimize(frames.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
  ratio.Report();
}

const bool kFormsRegistered = [] {
  for (const tsumugi::BlendKernels& kernels : tsumugi::AvailableBlendKernels()) {
    benchmark::RegisterBenchmark((std::string("BM_BlendRunFrame/") + kernels.name).c_str(),
                                 BM_BlendFormFrame, kernels, false);
    benchmark::RegisterBenchmark((std::string("BM_BlendMaskedRunFrame/") + kernels.name).c_str(),
                                 BM_BlendFormFrame, kernels, true);
  }
  return true;
}();

}  // namespace
