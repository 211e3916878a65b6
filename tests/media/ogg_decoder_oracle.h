// What plain libvorbis (vorbisfile's ov_read_float loop) decodes from a
// stream in memory, converted to 16-bit samples as the engine converts them:
// trunc(f * 32767), clamped.
#pragma once

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace tsumugi::test {

struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

inline size_t OracleRead(void* dst, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemoryStream*>(source);
  const size_t n = std::min(size * count, s->bytes.size() - s->at);
  std::memcpy(dst, s->bytes.data() + s->at, n);
  s->at += n;
  return size == 0 ? 0 : n / size;
}

// Interleaved little-endian 16-bit PCM; empty when vorbisfile cannot open it.
inline std::vector<uint8_t> OracleDecode(std::span<const uint8_t> stream) {
  MemoryStream source{stream};
  OggVorbis_File file;
  const ov_callbacks callbacks{OracleRead, nullptr, nullptr, nullptr};
  std::vector<uint8_t> out;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return out;
  const int channels = ov_info(&file, -1)->channels;
  int section = 0;
  float** pcm = nullptr;
  long frames;
  while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
    for (long i = 0; i < frames; ++i) {
      for (int c = 0; c < channels; ++c) {
        const double v = static_cast<double>(pcm[c][i]) * 32767.0;
        const int16_t s = v >= 32767.0 ? 32767 : v <= -32768.0 ? -32768 : static_cast<int16_t>(v);
        const auto u = static_cast<uint16_t>(s);
        out.push_back(static_cast<uint8_t>(u & 0xff));
        out.push_back(static_cast<uint8_t>(u >> 8));
      }
    }
  }
  ov_clear(&file);
  return out;
}

}  // namespace tsumugi::test
