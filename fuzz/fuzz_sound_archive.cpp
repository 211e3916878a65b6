// Sound archives and their entries over arbitrary bytes: an entry the reader
// accepts lies inside the archive, and decoding whatever stream it holds
// stays inside the destination and ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "media/ogg_decoder.h"
#include "media/sound_archive.h"

// A cap on the destination, so that a decoded-size field does not make the
// fuzzer allocate hundreds of megabytes.
constexpr uint32_t kMaxCapacity = 1 << 20;

// Input: one byte of entry index, one byte of mode (bit 0: PCM entries,
// bits 1-3: repeat count for PCM), then the archive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t index = data[0];
  const bool pcm = (data[1] & 1) != 0;
  const int32_t repeat = (data[1] >> 1) & 7;
  const std::span<const uint8_t> archive(data + 2, size - 2);

  if (pcm) {
    const auto sound = tsumugi::ReadPcmArchiveSound(archive, index, repeat);
    if (sound && (repeat < 1 || sound->size() % static_cast<size_t>(repeat) != 0 ||
                  sound->size() / static_cast<size_t>(repeat) > archive.size())) {
      __builtin_trap();
    }
    return 0;
  }

  auto sound = tsumugi::ReadOggArchiveSound(archive, index);
  if (!sound) return 0;
  if (sound->streamSize == 0 || sound->streamSize > archive.size() || sound->decodedSize == 0 ||
      sound->bytes.size() != sound->streamSize + tsumugi::kCompressedSpareBytes) {
    __builtin_trap();
  }
  const uint32_t capacity = std::min(sound->decodedSize, kMaxCapacity);
  std::vector<uint8_t> dst(capacity);
  tsumugi::OggStreamDecoder decoder;
  if (decoder.Open(sound->stream(), capacity) != tsumugi::kDecoderOpened) {
    if (decoder.IsOpen()) __builtin_trap();
    return 0;
  }
  // Every step feeds or takes a page, so a stream of n bytes ends within a
  // bounded number of steps.
  const size_t maxSteps = 2 * (sound->streamSize / 27 + 4);
  size_t steps = 0;
  while (decoder.DecodePage(dst) != 1) {
    if (++steps > maxSteps) __builtin_trap();
  }
  if (decoder.BytesWritten() > capacity) __builtin_trap();
  return 0;
}
