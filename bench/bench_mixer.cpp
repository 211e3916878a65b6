// The mixer's cost with 17 buffers playing at once (music, voice, the four
// effect channels, the extra effect, five system sounds, the tick and the
// five sound lines), per second of 44.1 kHz stereo output mixed in device
// blocks of 1,024 frames. The time of one iteration is the cost of one second
// of audio: read it in ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/mixer.h"

namespace {

using namespace tsumugi;

constexpr int kBuffers = 17;

// A few seconds of a tone in the format, fully valid.
SoundBufferRef ToneBuffer(Mixer& mixer, const PcmFormat& format, double seconds, int n) {
  const auto frames = static_cast<uint32_t>(seconds * format.sampleRate);
  SoundBufferRef buffer = mixer.CreateBuffer(format, frames * format.BlockAlign());
  auto bytes = buffer->WritableRegion(0, buffer->Size());
  for (uint32_t i = 0; i < frames * format.channels; ++i) {
    const auto sample = static_cast<int16_t>(
        6000 * std::sin(2 * M_PI * (220.0 + 30 * n) * (i / format.channels) / format.sampleRate));
    bytes[2 * i] = static_cast<uint8_t>(sample & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>((static_cast<uint16_t>(sample) >> 8) & 0xFF);
  }
  buffer->MarkAllValid();
  return buffer;
}

// rateOfMono: the rate of the 16 mono buffers (44100: no resampling).
void MixSeventeen(benchmark::State& state, int rateOfMono) {
  Mixer mixer;
  std::vector<SoundBufferRef> buffers;
  buffers.push_back(ToneBuffer(mixer, {44100, 2, 16}, 5.0, 0));
  for (int n = 1; n < kBuffers; ++n) buffers.push_back(ToneBuffer(mixer, {rateOfMono, 1, 16}, 3.0, n));
  for (int n = 0; n < kBuffers; ++n) {
    buffers[n]->SetVolume(-150 * (n % 7));
    buffers[n]->SetPan((n % 3 - 1) * 10000);
    buffers[n]->Play(true);
  }
  std::vector<int16_t> block(kDeviceBufferFrames * kMixChannels);
  for (auto _ : state) {
    for (int done = 0; done < kMixRate; done += kDeviceBufferFrames) {
      mixer.Mix(block);
      benchmark::DoNotOptimize(block.data());
    }
  }
}

void BM_Mixer17BuffersPerAudioSecond(benchmark::State& state) { MixSeventeen(state, 44100); }
void BM_Mixer17BuffersPerAudioSecondResampled22k(benchmark::State& state) {
  MixSeventeen(state, 22050);
}

BENCHMARK(BM_Mixer17BuffersPerAudioSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixer17BuffersPerAudioSecondResampled22k)->Unit(benchmark::kMillisecond);

}  // namespace
