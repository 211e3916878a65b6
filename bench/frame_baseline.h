// The baseline every picture benchmark is measured against: a plain memcpy
// of one 800x600 24-bit frame, timed in the same program run. Benchmarks
// report their time per iteration as a multiple of it ("x_memcpy").
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tsumugi::bench {

inline constexpr size_t kFrameBytes = 800 * 600 * 3;

// Seconds per memcpy of a frame: the best average over a few batches, so that
// one disturbed batch does not flatter every ratio.
inline double MemcpyFrameSeconds() {
  static const double seconds = [] {
    std::vector<uint8_t> from(kFrameBytes, 0x5a);
    std::vector<uint8_t> to(kFrameBytes, 0);
    constexpr int kBatches = 7;
    constexpr int kCopies = 40;
    double best = 1e9;
    for (int batch = 0; batch < kBatches; ++batch) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kCopies; ++i) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
      }
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count() / kCopies);
    }
    return best;
  }();
  return seconds;
}

// Times the benchmark loop and reports its time per iteration as a multiple
// of the memcpy baseline:
//   MemcpyRatio ratio(state);
//   for (auto _ : state) { ... }
//   ratio.Report();
class MemcpyRatio {
 public:
  explicit MemcpyRatio(benchmark::State& state) : state_(state) {
    MemcpyFrameSeconds();  // calibrated before the clock starts
    start_ = std::chrono::steady_clock::now();
  }
  void Report() {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
    const double iterations = static_cast<double>(std::max<int64_t>(state_.iterations(), 1));
    state_.counters["x_memcpy"] = took.count() / iterations / MemcpyFrameSeconds();
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace tsumugi::bench
