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
//   for (auto _ : state) { ...; ratio.Pair(); }   // Pair() is optional
//   ratio.Report();
// x_memcpy holds the mean time per iteration against the best memcpy of the
// start-up calibration. It leans against the loop under noise: the mean takes
// in every disturbance of a run of a second or more, while the best of seven
// short batches is picked to have none, so the same code on the same machine
// reads higher the busier the machine is. It is kept as the figure the goal
// was set in; two others are taken like with like. A loop that calls Pair()
// gets x_memcpy_paired: every kPairEvery iterations the clock of the loop
// stops for a few copies of a frame (the first one warms their buffers), and
// the loop's mean is held against the mean of those copies. It also gets
// x_memcpy_best: the best mean of the kPairEvery iterations between two
// pairings (some 2 ms, about as long as one calibration batch) against the
// best calibration batch, i.e. both at their quietest.
//
// A frame here is the engine's 24-bit one, W * H * 3 bytes.
class MemcpyRatio {
 public:
  static constexpr int kPairEvery = 8;
  static constexpr int kPairCopies = 3;

  explicit MemcpyRatio(benchmark::State& state) : state_(state) {
    MemcpyFrameSeconds();  // calibrated before the clock starts
    start_ = std::chrono::steady_clock::now();
    groupStart_ = start_;
  }

  void Pair() {
    if (++calls_ % kPairEvery != 0) return;
    const auto pauseStart = std::chrono::steady_clock::now();
    bestGroupSeconds_ = std::min(
        bestGroupSeconds_, std::chrono::duration<double>(pauseStart - groupStart_).count());
    state_.PauseTiming();
    if (from_.empty()) {
      from_.assign(kFrameBytes, 0x5a);
      to_.assign(kFrameBytes, 0);
    }
    Copy();
    const auto copiesStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kPairCopies; ++i) Copy();
    const auto copiesEnd = std::chrono::steady_clock::now();
    copySeconds_ += std::chrono::duration<double>(copiesEnd - copiesStart).count();
    copies_ += kPairCopies;
    state_.ResumeTiming();
    groupStart_ = std::chrono::steady_clock::now();
    paused_ += groupStart_ - pauseStart;
  }

  void Report() {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start_;
    const double iterations = static_cast<double>(std::max<int64_t>(state_.iterations(), 1));
    state_.counters["x_memcpy"] = took.count() / iterations / MemcpyFrameSeconds();
    if (copies_ > 0) {
      const std::chrono::duration<double> looped = took - paused_;
      state_.counters["x_memcpy_paired"] =
          (looped.count() / iterations) / (copySeconds_ / copies_);
      state_.counters["x_memcpy_best"] = bestGroupSeconds_ / kPairEvery / MemcpyFrameSeconds();
    }
  }

 private:
  void Copy() {
    std::memcpy(to_.data(), from_.data(), kFrameBytes);
    benchmark::DoNotOptimize(to_.data());
    benchmark::ClobberMemory();
  }

  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point groupStart_;
  double bestGroupSeconds_ = 1e9;
  std::chrono::steady_clock::duration paused_{};
  std::vector<uint8_t> from_;
  std::vector<uint8_t> to_;
  int64_t calls_ = 0;
  int64_t copies_ = 0;
  double copySeconds_ = 0;
};

}  // namespace tsumugi::bench
