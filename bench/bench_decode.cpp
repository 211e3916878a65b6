// Decoding a 60 s stereo music stream with the engine's decoder against a
// plain vorbisfile ov_read loop over the same bytes. BM_DecodeMusicStream
// reports "x_ov_read": its time as a multiple of the plain loop's, the two
// run alternately.
#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "kit/sound.h"
#include "media/ogg_decoder.h"

namespace {

namespace kit = tsumugi::kit;

constexpr size_t kMusicFrames = 44100 * 60;

const kit::Bytes& MusicStream() {
  // A chord that changes every second, so that the encoder has real work.
  static const kit::Bytes stream = [] {
    kit::Pcm pcm(kMusicFrames * 2);
    for (int second = 0; second < 60; ++second) {
      const double root = 196.0 * (1.0 + (second % 5) / 8.0);
      const kit::Pcm part = kit::StereoTones(root, root * 1.5, 0.4, 44100);
      std::copy(part.begin(), part.end(), pcm.begin() + second * 44100 * 2);
    }
    return kit::EncodeOggVorbis(pcm, 2, 44100, 0.4f);
  }();
  return stream;
}

struct MemoryStream {
  const kit::Bytes* bytes;
  size_t at = 0;
};

size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  const size_t n = std::min(size * count, s->bytes->size() - s->at);
  std::memcpy(dst, s->bytes->data() + s->at, n);
  s->at += n;
  return size == 0 ? 0 : n / size;
}

// The whole stream through ov_read into one buffer; the bytes decoded.
size_t PlainOvRead(std::vector<uint8_t>& out) {
  MemoryStream source{&MusicStream()};
  OggVorbis_File file;
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return 0;
  size_t written = 0;
  int section = 0;
  long n;
  while (written < out.size() &&
         (n = ov_read(&file, reinterpret_cast<char*>(out.data() + written),
                      static_cast<int>(std::min<size_t>(4096, out.size() - written)), 0, 2, 1,
                      &section)) > 0) {
    written += static_cast<size_t>(n);
  }
  ov_clear(&file);
  return written;
}

size_t EngineDecode(std::vector<uint8_t>& out) {
  tsumugi::OggStreamDecoder decoder;
  if (decoder.Open(MusicStream(), static_cast<uint32_t>(out.size())) != tsumugi::kDecoderOpened) return 0;
  while (decoder.DecodePage(out) != 1) {
  }
  return decoder.BytesWritten();
}

void BM_PlainOvRead(benchmark::State& state) {
  std::vector<uint8_t> out(kMusicFrames * 4);
  for (auto _ : state) benchmark::DoNotOptimize(PlainOvRead(out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_PlainOvRead)->Unit(benchmark::kMillisecond);

void BM_DecodeMusicStream(benchmark::State& state) {
  std::vector<uint8_t> out(kMusicFrames * 4);
  PlainOvRead(out);  // the stream is made outside the timing
  double engine = 0;
  double plain = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(EngineDecode(out));
    engine += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The plain loop runs beside each engine run (outside the timed
    // figure), so that a busy machine slows both alike.
    state.PauseTiming();
    const auto plainStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainOvRead(out));
    plain += std::chrono::duration<double>(std::chrono::steady_clock::now() - plainStart).count();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
  state.counters["x_ov_read"] = plain > 0 ? engine / plain : 0;
}
BENCHMARK(BM_DecodeMusicStream)->Unit(benchmark::kMillisecond);

}  // namespace
