/*
 * Runs the templated decoders over in-memory streams; they write through bare pointers, so the
 * destination sizes must bound the pixel limit here.
 */
#include "screen/rle.h"

namespace tsumugi {

size_t DecodeRle24Picture(std::span<const uint8_t> stream, std::span<uint8_t> dst,
                          size_t pixelLimit) {
  rle::SpanSource source(stream);
  return rle::DecodeRle24(source, dst.data(), std::min(pixelLimit, dst.size() / 3));
}

size_t DecodeRle32Picture(std::span<const uint8_t> stream, std::span<uint8_t> colour,
                          std::span<uint8_t> mask, size_t pixelLimit) {
  rle::SpanSource source(stream);
  // The smaller plane decides: 300 colour bytes and 150 mask bytes allow 50 pixels.
  const size_t limit = std::min({pixelLimit, colour.size() / 3, mask.size() / 3});
  return rle::DecodeRle32(source, colour.data(), mask.data(), limit);
}

}  // namespace tsumugi
