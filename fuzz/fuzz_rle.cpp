// Both run-length decoders over arbitrary streams into a small destination:
// nothing is written past it, nothing past the pixels reported, and never
// more pixels than asked for.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "screen/rle.h"

namespace {

constexpr uint8_t kGuard = 0xa5;
constexpr size_t kGuardBytes = 64;

bool Untouched(const std::vector<uint8_t>& buffer, size_t from) {
  for (size_t i = from; i < buffer.size(); ++i)
    if (buffer[i] != kGuard) return false;
  return true;
}

}  // namespace

// Input: one byte choosing the decoder and the picture size, one byte
// choosing the destination size, then the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool withAlpha = (data[0] & 0x80) != 0;
  const size_t w = (data[0] & 0x0f) + 1;
  const size_t h = ((data[0] >> 4) & 0x07) + 1;
  const size_t pixelLimit = w * h;
  // The whole picture and a few spare bytes, or something smaller (not
  // always whole pixels).
  const size_t dstBytes =
      data[1] >= 128 ? pixelLimit * 3 + (data[1] & 7) : data[1] % (pixelLimit * 3 + 1);
  const std::span<const uint8_t> stream(data + 2, size - 2);

  std::vector<uint8_t> colour(dstBytes + kGuardBytes, kGuard);
  std::vector<uint8_t> mask(dstBytes + kGuardBytes, kGuard);
  const std::span<uint8_t> colourDst(colour.data(), dstBytes);
  const std::span<uint8_t> maskDst(mask.data(), dstBytes);

  const size_t written = withAlpha
                             ? tsumugi::DecodeRle32Picture(stream, colourDst, maskDst, pixelLimit)
                             : tsumugi::DecodeRle24Picture(stream, colourDst, pixelLimit);
  if (written > pixelLimit || written * 3 > dstBytes) __builtin_trap();
  if (!Untouched(colour, written * 3) || !Untouched(mask, withAlpha ? written * 3 : 0))
    __builtin_trap();
  if (withAlpha)
    for (size_t i = 0; i < written; ++i)
      if (mask[i * 3] != mask[i * 3 + 1] || mask[i * 3] != mask[i * 3 + 2]) __builtin_trap();
  return 0;
}
